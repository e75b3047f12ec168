/*
 * Works out a picture's size from the text of its first <svg> tag by plain string searching.
 * ParseSvgSize cuts the tag out, Attribute finds the quoted values in it, and Length and
 * ViewBoxSize turn them into numbers. A usable width and height win over the viewBox, which
 * otherwise gives the whole size or the missing side.
 */
#include "platform/render/Sprite.hpp"

#include <charconv>
#include <cstdlib>

namespace {

// The value of attribute `name` inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow a blank or start the text, so that "width" is not found inside
        // "stroke-width".
        const bool startsWord = pos == 0 || tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' ||
                                tag[pos - 1] == '\r';
        std::size_t eq = pos + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (startsWord && eq < tag.size() && tag[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < tag.size() && tag[q] == ' ') ++q;
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return {};
            const char quote = tag[q];
            const std::size_t end = tag.find(quote, q + 1);
            if (end == std::string_view::npos) return {};
            return tag.substr(q + 1, end - q - 1);
        }
        pos += name.size();
    }
    return {};
}

// A length in user units: a number optionally followed by "px"; percentages and other
// units are refused (they do not give an absolute size).
std::optional<float> Length(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str()) return std::nullopt;
    // Whatever strtof left unread must be nothing or exactly "px", so "40px" passes while "40%"
    // and "40 px" do not.
    const std::string_view rest(end);
    if (!rest.empty() && rest != "px") return std::nullopt;
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0.0f)) return std::nullopt;
    return value;
}

std::optional<glm::vec2> ViewBoxSize(std::string_view viewBox) {
    // strtof needs a terminated string, which a view does not promise.
    const std::string copy(viewBox);
    const char* p = copy.c_str();
    float v[4];
    for (float& f : v) {
        while (*p == ' ' || *p == ',') ++p;
        char* end = nullptr;
        f = std::strtof(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    // The first two numbers must be present but have no effect on the size.
    if (!(v[2] > 0.0f && v[3] > 0.0f)) return std::nullopt;
    return glm::vec2(v[2], v[3]);
}

} // namespace

Sprite::Sprite(std::string path, std::string svgText, glm::vec2 svgSize)
    : path(std::move(path)), svgText(std::move(svgText)), svgSize(svgSize) {}

std::optional<glm::vec2> Sprite::ParseSvgSize(std::string_view svgText, std::string* error) {
    auto fail = [&](const char* reason) -> std::optional<glm::vec2> {
        if (error) *error = reason;
        return std::nullopt;
    };
    const std::size_t open = svgText.find("<svg");
    if (open == std::string_view::npos) return fail("no <svg> element");
    const std::size_t close = svgText.find('>', open);
    if (close == std::string_view::npos) return fail("unterminated <svg> element");
    const std::string_view tag = svgText.substr(open + 4, close - open - 4);

    // A value such as "100%" counts as missing here, which leaves the size to the viewBox.
    const auto width = Length(Attribute(tag, "width"));
    const auto height = Length(Attribute(tag, "height"));
    if (width && height) return glm::vec2(*width, *height);
    const std::string_view viewBox = Attribute(tag, "viewBox");
    if (viewBox.empty()) return fail("<svg> has neither a usable width/height nor a viewBox");
    const auto box = ViewBoxSize(viewBox);
    if (!box) return fail("<svg> viewBox is not four numbers with a positive width and height");
    // Only one of width/height given: keep the viewBox's aspect ratio.
    if (width) return glm::vec2(*width, *width * box->y / box->x);
    // With a viewBox of 200 by 100, a height of 50 alone gives a width of 50 * 200 / 100 = 100.
    if (height) return glm::vec2(*height * box->x / box->y, *height);
    return box;
}
