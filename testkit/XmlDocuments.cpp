#include "orlan/testkit/XmlDocuments.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace orlan::testkit {
namespace {

constexpr unsigned kParse = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::string Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

void Canonical(pugi::xml_node node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    switch (node.type()) {
        case pugi::node_element: {
            out += indent + "<" + node.name() + ">\n";
            std::vector<std::pair<std::string, std::string>> attributes;
            for (pugi::xml_attribute a : node.attributes()) attributes.emplace_back(a.name(), a.value());
            std::sort(attributes.begin(), attributes.end());
            for (const auto& [name, value] : attributes) out += indent + "  @" + name + "=" + value + "\n";
            for (pugi::xml_node child : node.children()) Canonical(child, depth + 1, out);
            break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            const std::string text = Trimmed(node.value());
            if (!text.empty()) out += indent + "'" + text + "'\n";
            break;
        }
        case pugi::node_comment: out += indent + "<!--" + Trimmed(node.value()) + "-->\n"; break;
        case pugi::node_pi: out += indent + "<?" + std::string(node.name()) + " " + Trimmed(node.value()) + "?>\n"; break;
        default: break;
    }
}

// What pairs a child with its like in the other document.
std::string KeyOf(pugi::xml_node child) {
    const std::string name = child.name();
    if (name == "TimephasedData") return std::string(child.child("Type").text().get()) + "@" + child.child("Start").text().get();
    if (name == "Rate") return std::string(child.child("RateTable").text().get()) + "@" + child.child("RatesFrom").text().get();
    if (name == "Exception") return child.child("TimePeriod").child("FromDate").text().get();
    if (name == "WorkingTime") return child.child("FromTime").text().get();
    for (const char* key : {"UID", "FieldID", "Number", "DayType", "PredecessorUID"})
        if (pugi::xml_node k = child.child(key)) {
            std::string value = k.text().get();
            if (name == "PredecessorLink" && std::string(child.child("CrossProject").text().get()) == "1") value = "x" + value;
            return value;
        }
    return {};
}

std::map<std::string, pugi::xml_node> ChildrenByKey(pugi::xml_node node, std::vector<std::string>& order) {
    std::map<std::string, pugi::xml_node> children;
    std::map<std::string, int> counts;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string key = KeyOf(child);
        if (key.empty()) key = std::to_string(counts[child.name()]++);
        std::string id = std::string(child.name()) + "[" + key + "]";
        while (children.count(id) != 0) id += "'";
        if (children.emplace(id, child).second) order.push_back(id);
    }
    return children;
}

std::string OwnText(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return Trimmed(text);
}

std::string Attributes(pugi::xml_node node) {
    std::vector<std::string> attributes;
    for (pugi::xml_attribute a : node.attributes()) attributes.push_back(std::string(a.name()) + "=" + a.value());
    std::sort(attributes.begin(), attributes.end());
    std::string text;
    for (const std::string& a : attributes) text += a + ";";
    return text;
}

void Compare(pugi::xml_node before, pugi::xml_node after, const std::string& path, std::vector<std::string>& out) {
    if (OwnText(before) != OwnText(after)) out.push_back(path + ": '" + OwnText(before) + "' -> '" + OwnText(after) + "'");
    if (Attributes(before) != Attributes(after)) out.push_back(path + " attributes: " + Attributes(before) + " -> " + Attributes(after));
    std::vector<std::string> beforeOrder, afterOrder;
    const auto was = ChildrenByKey(before, beforeOrder);
    const auto now = ChildrenByKey(after, afterOrder);
    for (const std::string& id : beforeOrder) {
        const auto match = now.find(id);
        if (match == now.end()) out.push_back("-" + path + "/" + id);
        else Compare(was.at(id), match->second, path + "/" + id, out);
    }
    for (const std::string& id : afterOrder)
        if (was.count(id) == 0) out.push_back("+" + path + "/" + id);
}

}  // namespace

std::string CanonicalXml(std::string_view document) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(document.data(), document.size(), kParse);
    if (!parsed) return std::string("(no XML document: ") + parsed.description() + ")\n";
    std::string out;
    for (pugi::xml_node child : doc.children()) Canonical(child, 0, out);
    return out;
}

std::vector<std::string> XmlDifferences(std::string_view before, std::string_view after) {
    pugi::xml_document a, b;
    if (!a.load_buffer(before.data(), before.size(), kParse)) return {"(the first is no XML document)"};
    if (!b.load_buffer(after.data(), after.size(), kParse)) return {"(the second is no XML document)"};
    std::vector<std::string> out;
    if (std::string(a.document_element().name()) != b.document_element().name()) return {"(the root elements differ)"};
    Compare(a.document_element(), b.document_element(), a.document_element().name(), out);
    return out;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace orlan::testkit
