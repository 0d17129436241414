/*
 * Flattens the top-level dictionary of an XML property list into text pairs, taking the node after
 * each key as its value. Numbers stay text, left for the caller to convert.
 */
#include <pugixml.hpp>

#include "engine/media/Assets.h"

namespace eng {

std::optional<PlistDict> parsePlist(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = res.description();
        return std::nullopt;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no top-level <dict>";
        return std::nullopt;
    }
    PlistDict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string type = value.name();
        std::string k = key.text().get();
        // Other types, such as a nested dict or array, are skipped, as is a key directly followed
        // by another key. A repeated key keeps its last value.
        if (type == "true" || type == "false") {
            out[k] = type == "true" ? "1" : "0";
        } else if (type == "real" || type == "integer" || type == "string") {
            out[k] = value.text().get();
        }
    }
    return out;
}

}  // namespace eng
