#pragma once

#include "Component.h"

#include <map>
#include <string>
#include <vector>

// The named styles of a window. Controls name a style with StyleLookup; what a style looks
// like is the host's business, so a style here is a name with an optional resource text.
class TStyleBook : public TComponent {
public:
    explicit TStyleBook(TComponent* AOwner) : TComponent(AOwner) {}

    void AddStyle(const std::string& AName, const std::string& AResource = {}) { FStyles[AName] = AResource; }
    bool HasStyle(const std::string& AName) const { return FStyles.count(AName) != 0; }
    // The style's resource text; empty for an unknown style.
    std::string Resource(const std::string& AName) const;
    std::vector<std::string> StyleNames() const;

private:
    std::map<std::string, std::string> FStyles;
};
