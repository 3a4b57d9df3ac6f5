/*
 * Breaks an HTTP request target into the parts TPeerRequest holds. PeerParseTarget splits off the
 * query, cuts the path at "/" with SplitAtSlash, and decodes each segment with PeerPercentDecode.
 * For DataSnap REST paths it also picks out the method name and its inputs. TPeerHeaderLess gives
 * the Headers map case-blind keys.
 */
#include "PeerRequest.h"

#include <algorithm>
#include <cctype>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Keeps empty pieces: "a//b/" gives "a", "", "b" and "", and an empty text gives one empty piece.
std::vector<std::string_view> SplitAtSlash(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
}

} // namespace

bool TPeerHeaderLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::string TPeerRequest::Header(const std::string& name) const
{
    const auto found = Headers.find(name);
    return found == Headers.end() ? std::string() : found->second;
}

std::string PeerPercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The test i + 2 < size makes sure both digits exist. "%41" decodes to the single byte
        // 0x41, while a trailing "%4" or a "%zz" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void PeerParseTarget(TPeerRequest& request, const std::string& target)
{
    request.Target = target;
    const size_t question = target.find('?');
    request.HasQuery = question != std::string::npos;
    request.Path = target.substr(0, question);
    request.Query = request.HasQuery ? target.substr(question + 1) : std::string();

    std::string_view path = request.Path;
    // Dropping the leading "/" keeps an empty first segment out, so "/datasnap/..." starts with
    // "datasnap".
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const std::vector<std::string_view> raw = SplitAtSlash(path);
    request.Segments.clear();
    for (std::string_view segment : raw)
        request.Segments.push_back(PeerPercentDecode(segment));

    // /datasnap/rest/TServerMethods1/METHOD/IN1/IN2/: every input is followed by a "/", so the
    // last piece after the final "/" is not an input.
    request.Method.clear();
    request.Inputs.clear();
    // For example, "/datasnap/rest/TServerMethods1/PlayCard/3/" gives the segments datasnap, rest,
    // TServerMethods1, PlayCard, 3 and "". Method is then PlayCard and Inputs is just "3". Without
    // the trailing "/", the "3" would be the last piece and would be dropped.
    if (request.Segments.size() >= 4 && request.Segments[0] == "datasnap" && request.Segments[1] == "rest"
        && request.Segments[2] == "TServerMethods1") {
        request.Method = request.Segments[3];
        if (request.Segments.size() > 4)
            request.Inputs.assign(request.Segments.begin() + 4, request.Segments.end() - 1);
    }
}
