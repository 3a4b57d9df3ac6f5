/*
 * Stores styles in a std::map, so StyleNames lists them in ascending name order.
 */
#include "StyleBook.h"

std::string TStyleBook::Resource(const std::string& AName) const
{
    const auto it = FStyles.find(AName);
    return it == FStyles.end() ? std::string() : it->second;
}

std::vector<std::string> TStyleBook::StyleNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : FStyles)
        names.push_back(entry.first);
    return names;
}
