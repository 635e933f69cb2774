/*
 * Wraps pugixml nodes so that every handle also holds a shared_ptr to the document that owns the
 * node. Each node, child range, search result and search iterator made from an ofXml copies that
 * pointer, which keeps the document alive while any of them still refers into it. Loading and
 * parsing build a new document and install it only on success. Navigation that finds nothing
 * returns a wrapper around a null node, which tests false. Printing and saving a node that is not
 * the document first copy it into a temporary document.
 */
#include "engine/core/ofXml.h"

#include <sstream>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFilePath.h"

namespace {

// Used only by save, while toString takes its indent from the caller.
constexpr char kFileIndent[] = "\t";  // one tab per level in saved files

// Every load and save path goes through wkToDataPath before pugixml sees it.
std::string resolvedPath(const boost::filesystem::path& file) { return wkToDataPath(file.string(), false); }

// Elements and the document node can be printed and saved alone; anything
// else is copied into a fresh document first.
bool isDocumentNode(const pugi::xml_node& node) { return node.type() == pugi::node_document; }

}  // namespace

// xml is bound to the new document's root, so a default-made ofXml is an empty document whose node
// tests true.
ofXml::ofXml() : doc(std::make_shared<pugi::xml_document>()), xml(*doc) {}

// xml must belong to doc, or be a null node.
ofXml::ofXml(std::shared_ptr<pugi::xml_document> doc, const pugi::xml_node& xml)
    : doc(std::move(doc)), xml(xml) {}

// A failed load leaves this object and its current document untouched.
bool ofXml::load(const boost::filesystem::path& file) {
    auto loaded = std::make_shared<pugi::xml_document>();
    if (!loaded->load_file(resolvedPath(file).c_str())) return false;
    // Wrappers taken from the old tree keep their own shared_ptr, so they stay valid and still
    // point into the old document.
    doc = std::move(loaded);
    xml = *doc;
    return true;
}

bool ofXml::load(const wkBuffer& buffer) { return parse(buffer.getText()); }

bool ofXml::parse(const std::string& xmlText) {
    auto parsed = std::make_shared<pugi::xml_document>();
    // load_string reads up to the first NUL, as the wrapper promises.
    if (!parsed->load_string(xmlText.c_str())) return false;
    doc = std::move(parsed);
    xml = *doc;
    return true;
}

// A document node is saved as it is, and any other node is first copied into a temporary document.
// The copy fails, for example, for a null node, and the save then returns false.
bool ofXml::save(const boost::filesystem::path& file) const {
    const std::string path = resolvedPath(file);
    if (isDocumentNode(xml))
        return doc->save_file(path.c_str(), kFileIndent, pugi::format_default, pugi::encoding_auto);
    pugi::xml_document single;
    if (!single.append_copy(xml)) return false;
    return single.save_file(path.c_str(), kFileIndent, pugi::format_default, pugi::encoding_auto);
}

// The indent string is repeated once per nesting level. A non-document node is printed through a
// temporary copy, just as save does.
std::string ofXml::toString(const std::string& indent) const {
    std::ostringstream text;
    if (isDocumentNode(xml)) {
        doc->save(text, indent.c_str(), pugi::format_default, pugi::encoding_auto);
    } else {
        pugi::xml_document single;
        single.append_copy(xml);
        single.save(text, indent.c_str(), pugi::format_default, pugi::encoding_auto);
    }
    return text.str();
}

// False for the null node that a failed navigation returns.
ofXml::operator bool() const { return !xml.empty(); }

// A missing child or sibling comes back as a null node. Further navigation from a null node in
// pugixml yields null again, so chained lookups can be tested once at the end.
ofXml ofXml::getChild(const std::string& name) const { return ofXml(doc, xml.child(name.c_str())); }
ofXml ofXml::getFirstChild() const { return ofXml(doc, xml.first_child()); }
ofXml ofXml::getLastChild() const { return ofXml(doc, xml.last_child()); }
ofXml ofXml::getNextSibling() const { return ofXml(doc, xml.next_sibling()); }
ofXml ofXml::getPreviousSibling() const { return ofXml(doc, xml.previous_sibling()); }
ofXml ofXml::getNextSibling(const std::string& name) const {
    return ofXml(doc, xml.next_sibling(name.c_str()));
}
ofXml ofXml::getPreviousSibling(const std::string& name) const {
    return ofXml(doc, xml.previous_sibling(name.c_str()));
}

ofXml::Range<ofXmlIterator<pugi::xml_node_iterator>> ofXml::getChildren() const {
    using Iterator = ofXmlIterator<pugi::xml_node_iterator>;
    // Both iterators carry doc, so each child they produce shares the document.
    return Range<Iterator>(doc, Iterator(doc, xml.begin()), Iterator(doc, xml.end()));
}

ofXml::Range<ofXmlIterator<pugi::xml_named_node_iterator>> ofXml::getChildren(const std::string& name) const {
    using Iterator = ofXmlIterator<pugi::xml_named_node_iterator>;
    // pugixml's named iterators compare against the name they were given, so
    // it must outlive the caller's string: the range owns a copy.
    auto ownedName = std::make_shared<const std::string>(name);
    // The named range points at ownedName's buffer, and moving the shared_ptr into the Range keeps
    // that buffer alive as long as the range exists.
    const auto children = xml.children(ownedName->c_str());
    return Range<Iterator>(doc, Iterator(doc, children.begin()), Iterator(doc, children.end()),
                           std::move(ownedName));
}

// The new element is returned, or a null wrapper if this node cannot take children.
ofXml ofXml::appendChild(const std::string& name) { return ofXml(doc, xml.append_child(name.c_str())); }
ofXml ofXml::prependChild(const std::string& name) { return ofXml(doc, xml.prepend_child(name.c_str())); }

// pugixml returns a null node when the reference node is not a child of this node.
ofXml ofXml::insertChildAfter(const std::string& name, const ofXml& after) {
    return ofXml(doc, xml.insert_child_after(name.c_str(), after.xml));
}

ofXml ofXml::insertChildBefore(const std::string& name, const ofXml& before) {
    return ofXml(doc, xml.insert_child_before(name.c_str(), before.xml));
}

// The copy overloads duplicate the other subtree into this document. The move overloads relocate
// it, which pugixml allows only within the same document and otherwise answers with a null node.
ofXml ofXml::appendChild(const ofXml& other) { return ofXml(doc, xml.append_copy(other.xml)); }
ofXml ofXml::prependChild(const ofXml& other) { return ofXml(doc, xml.prepend_copy(other.xml)); }
ofXml ofXml::appendChild(ofXml&& other) { return ofXml(doc, xml.append_move(other.xml)); }
ofXml ofXml::prependChild(ofXml&& other) { return ofXml(doc, xml.prepend_move(other.xml)); }

// Removes only the first child with this name, and returns false if there is none.
bool ofXml::removeChild(const std::string& name) { return xml.remove_child(name.c_str()); }

std::string ofXml::getName() const { return xml.name(); }

bool ofXml::setName(const std::string& name) { return xml.set_name(name.c_str()); }

// The value is the node's text child. When it is missing, the result is an empty string, 0 or
// false.
std::string ofXml::getValue() const { return xml.text().as_string(); }
int ofXml::getIntValue() const { return xml.text().as_int(); }
unsigned int ofXml::getUintValue() const { return xml.text().as_uint(); }
float ofXml::getFloatValue() const { return xml.text().as_float(); }
double ofXml::getDoubleValue() const { return xml.text().as_double(); }
bool ofXml::getBoolValue() const { return xml.text().as_bool(); }

// Built from the pugixml attribute alone, without the shared document, so the handle depends on
// the document staying alive by other means.
ofXml::Attribute ofXml::getAttribute(const std::string& name) const {
    return Attribute(xml.attribute(name.c_str()));
}

ofXml::Range<ofXmlAttributeIterator> ofXml::getAttributes() const {
    return Range<ofXmlAttributeIterator>(doc, ofXmlAttributeIterator(xml.attributes_begin()),
                                         ofXmlAttributeIterator(xml.attributes_end()));
}

ofXml::Attribute ofXml::getFirstAttribute() const { return Attribute(xml.first_attribute()); }
ofXml::Attribute ofXml::getLastAttribute() const { return Attribute(xml.last_attribute()); }
ofXml::Attribute ofXml::appendAttribute(const std::string& name) {
    return Attribute(xml.append_attribute(name.c_str()));
}
ofXml::Attribute ofXml::prependAttribute(const std::string& name) {
    return Attribute(xml.prepend_attribute(name.c_str()));
}

// Gives the first match in document order, or a null wrapper if nothing matches. An invalid XPath
// expression gives a default ofXml, and nothing is logged.
ofXml ofXml::findFirst(const std::string& path) const {
    try {
        return ofXml(doc, xml.select_node(path.c_str()).node());
    } catch (const pugi::xpath_exception&) {
        return ofXml();
    }
}

ofXml::Search ofXml::find(const std::string& path) const {
    try {
        return Search(doc, xml.select_nodes(path.c_str()));
    } catch (const pugi::xpath_exception& error) {
        // Logs under an empty module name, followed by pugixml's message.
        GUI_LogError("") << error.what();
        return Search();
    }
}

ofXml::Attribute::Attribute(const pugi::xml_attribute& attribute) : attribute(attribute) {}

std::string ofXml::Attribute::getValue() const { return attribute.as_string(); }
bool ofXml::Attribute::setName(const std::string& name) { return attribute.set_name(name.c_str()); }
int ofXml::Attribute::getIntValue() const { return attribute.as_int(); }
unsigned int ofXml::Attribute::getUintValue() const { return attribute.as_uint(); }
float ofXml::Attribute::getFloatValue() const { return attribute.as_float(); }
double ofXml::Attribute::getDoubleValue() const { return attribute.as_double(); }
bool ofXml::Attribute::getBoolValue() const { return attribute.as_bool(); }
ofXml::Attribute::operator bool() const { return !attribute.empty(); }
ofXml::Attribute ofXml::Attribute::getNextAttribute() const { return Attribute(attribute.next_attribute()); }
ofXml::Attribute ofXml::Attribute::getPreviousAttribute() const {
    return Attribute(attribute.previous_attribute());
}

ofXml::Search::Search(std::shared_ptr<pugi::xml_document> doc, pugi::xpath_node_set set)
    : doc(std::move(doc)), set(std::move(set)) {}

// Tells whether the set is unsorted, or sorted forward or in reverse.
pugi::xpath_node_set::type_t ofXml::Search::type() const { return set.type(); }
size_t ofXml::Search::size() const { return set.size(); }
bool ofXml::Search::empty() const { return set.empty(); }
// i must be below size().
ofXml ofXml::Search::operator[](size_t i) const { return ofXml(doc, set[i].node()); }
void ofXml::Search::sort(bool reverse) { set.sort(reverse); }
// pugixml's first() picks the first node in document order, whatever the set's sort state, and
// gives a null node for an empty set.
ofXml ofXml::Search::getFirst() const { return ofXml(doc, set.first().node()); }

ofXmlSearchIterator ofXml::Search::begin() const {
    // begin and end share the set's bounds, so ++ and -- stop at them instead of running past.
    return ofXmlSearchIterator(doc, set.begin(), set.begin(), set.end());
}

ofXmlSearchIterator ofXml::Search::end() const {
    return ofXmlSearchIterator(doc, set.end(), set.begin(), set.end());
}

ofXmlSearchIterator::ofXmlSearchIterator() = default;

ofXmlSearchIterator::ofXmlSearchIterator(std::shared_ptr<pugi::xml_document> doc,
                                         const pugi::xpath_node* position)
    : ofXmlSearchIterator(doc, position, position, position != nullptr ? position + 1 : nullptr) {}

ofXmlSearchIterator::ofXmlSearchIterator(std::shared_ptr<pugi::xml_document> doc,
                                         const pugi::xpath_node* position, const pugi::xpath_node* first,
                                         const pugi::xpath_node* last)
    : doc(std::move(doc)), position(position), first(first), last(last) {
    // current starts as a null node and stays null when the iterator is made at the end position.
    current = ofXml(this->doc, pugi::xml_node());
    wrapPosition();
}

bool ofXmlSearchIterator::operator==(const ofXmlSearchIterator& other) const {
    // Only the position is compared, so iterators from different sets can be equal only if they
    // share a position.
    return position == other.position;
}
bool ofXmlSearchIterator::operator!=(const ofXmlSearchIterator& other) const {
    return position != other.position;
}

ofXml& ofXmlSearchIterator::operator*() { return current; }
ofXml* ofXmlSearchIterator::operator->() { return &current; }

ofXmlSearchIterator& ofXmlSearchIterator::operator++() {
    // Stepping stops at last, which is the end position, so incrementing past the end has no
    // effect.
    if (position != nullptr && position != last) {
        ++position;
        wrapPosition();
    }
    return *this;
}

ofXmlSearchIterator ofXmlSearchIterator::operator++(int) {
    ofXmlSearchIterator before = *this;
    ++*this;
    return before;
}

ofXmlSearchIterator& ofXmlSearchIterator::operator--() {
    // Stepping stops at first, so decrementing the begin iterator has no effect.
    if (position != nullptr && position != first) {
        --position;
        wrapPosition();
    }
    return *this;
}

ofXmlSearchIterator ofXmlSearchIterator::operator--(int) {
    ofXmlSearchIterator before = *this;
    --*this;
    return before;
}

bool ofXmlSearchIterator::holdsMatch() const {
    // A match lies in the half-open range from first up to last. For an empty set first equals
    // last, so nothing is held.
    return position != nullptr && position >= first && position < last;
}

// At the end position the wrapper stays on the last match read.
void ofXmlSearchIterator::wrapPosition() {
    if (holdsMatch()) current = ofXml(doc, position->node());
}
