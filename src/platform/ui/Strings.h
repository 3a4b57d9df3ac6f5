#pragma once

#include <functional>
#include <string>
#include <vector>

// An ordered list of texts that tells its owner about every change (the items of a combo edit,
// the lines of a memo). Between BeginUpdate and EndUpdate the changes are told once, at the end.
class TStrings {
public:
    explicit TStrings(std::function<void()> AOnChange = {}) : FOnChange(std::move(AOnChange)) {}
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EArgumentOutOfRangeException outside 0..Count()-1.
    const std::string& Strings(int AIndex) const;
    void SetStrings(int AIndex, const std::string& AValue);
    const std::string& operator[](int AIndex) const { return Strings(AIndex); }
    const std::vector<std::string>& List() const { return FItems; }

    // Appends a text; returns its index.
    int Add(const std::string& AValue);
    void Insert(int AIndex, const std::string& AValue);
    void Delete(int AIndex);
    void Clear();
    // The index of the first text equal to AValue, or -1.
    int IndexOf(const std::string& AValue) const;

    // The texts joined with line feeds; SetText splits at line feeds (a CR before one is
    // dropped).
    std::string Text() const;
    void SetText(const std::string& AValue);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

private:
    void Changed();
    void CheckIndex(int AIndex, int ALimit) const;

    std::vector<std::string> FItems;
    std::function<void()> FOnChange;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};
