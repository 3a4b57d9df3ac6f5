/*
 * Keeps the texts in a vector and reports each edit through Changed, which either calls the
 * owner's callback at once or, while BeginUpdate calls are open, marks a change that the outermost
 * EndUpdate reports once.
 */
#include "Strings.h"

#include "platform/rtl/Exceptions.h"

// ALimit is inclusive, so Insert passes Count() to allow the position just past the end, while
// reads, writes and deletes pass Count()-1; on an empty list any index fails for them.
void TStrings::CheckIndex(int AIndex, int ALimit) const
{
    if (AIndex < 0 || AIndex > ALimit)
        throw EArgumentOutOfRangeException("List index " + std::to_string(AIndex) + " out of range (count " +
                                           std::to_string(Count()) + ")");
}

const std::string& TStrings::Strings(int AIndex) const
{
    CheckIndex(AIndex, Count() - 1);
    return FItems[static_cast<size_t>(AIndex)];
}

void TStrings::SetStrings(int AIndex, const std::string& AValue)
{
    CheckIndex(AIndex, Count() - 1);
    FItems[static_cast<size_t>(AIndex)] = AValue;
    // Changed runs even when the new text equals the old one.
    Changed();
}

int TStrings::Add(const std::string& AValue)
{
    FItems.push_back(AValue);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int AIndex, const std::string& AValue)
{
    CheckIndex(AIndex, Count());
    FItems.insert(FItems.begin() + AIndex, AValue);
    Changed();
}

void TStrings::Delete(int AIndex)
{
    CheckIndex(AIndex, Count() - 1);
    FItems.erase(FItems.begin() + AIndex);
    Changed();
}

void TStrings::Clear()
{
    // Clearing an empty list reports no change.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& AValue) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == AValue)
            return static_cast<int>(i);
    return -1;
}

std::string TStrings::Text() const
{
    std::string text;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += FItems[i];
    }
    return text;
}

void TStrings::SetText(const std::string& AValue)
{
    FItems.clear();
    size_t start = 0;
    // An empty AValue gives an empty list. A trailing line feed gives a final empty line: "a\n"
    // yields "a" and then "" (start 2, no line feed left, end 2), and Text() turns that back into
    // "a\n".
    while (start <= AValue.size() && !AValue.empty()) {
        size_t end = AValue.find('\n', start);
        if (end == std::string::npos)
            end = AValue.size();
        std::string line = AValue.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        FItems.push_back(std::move(line));
        // Moving past the line feed lets start reach AValue.size() after a trailing one, which
        // still passes the loop test once more.
        start = end + 1;
    }
    // Notifies even if the new lines equal the old ones.
    Changed();
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored rather than driving the count below
    // zero; inner brackets only count down.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FChangedInUpdate) {
        FChangedInUpdate = false;
        if (FOnChange)
            FOnChange();
    }
}

void TStrings::Changed()
{
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (FOnChange)
        FOnChange();
}
