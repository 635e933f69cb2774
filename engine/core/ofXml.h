#pragma once
// ofXml: a view into a pugixml document: a shared reference to the parsed
// document plus a position (a node) in it. Copies share the document, so an
// edit made through one wrapper is seen through every wrapper on it; the
// document goes away with the last wrapper, search or range that shares it.
//
// Every lookup that finds nothing gives an empty wrapper (it tests false),
// and every operation on an empty wrapper gives empty results or defaults.
// Relative file paths name places inside the data folder.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <pugixml.hpp>

class wkBuffer;
class ofXml;
class ofXmlAttributeIterator;
class ofXmlSearchIterator;

// Iterates a pugixml node range, yielding wrappers on the same document.
template <class It>
class ofXmlIterator {
public:
    ofXmlIterator() = default;
    ofXmlIterator(std::shared_ptr<pugi::xml_document> doc, It position)
        : doc(std::move(doc)), position(position) {}

    ofXml operator*() const;
    ofXmlIterator& operator++() {
        ++position;
        return *this;
    }
    ofXmlIterator operator++(int) {
        ofXmlIterator before = *this;
        ++position;
        return before;
    }
    ofXmlIterator& operator--() {
        --position;
        return *this;
    }
    bool operator==(const ofXmlIterator& other) const { return position == other.position; }
    bool operator!=(const ofXmlIterator& other) const { return position != other.position; }

private:
    std::shared_ptr<pugi::xml_document> doc;
    It position;
};

class ofXml {
public:
    class Attribute;
    class Search;
    template <class It>
    class Range;

    // A new empty document, standing at its document node.
    ofXml();
    ofXml(std::shared_ptr<pugi::xml_document> doc, const pugi::xml_node& xml);

    // On failure (missing file, malformed XML) the wrapper keeps its document
    // and position.
    bool load(const boost::filesystem::path& file);
    bool load(const wkBuffer& buffer);
    // The text ends at its first NUL character.
    bool parse(const std::string& xmlText);
    // At the document node the whole document, else a document holding a
    // copy of this node; indented with one tab per level.
    bool save(const boost::filesystem::path& file) const;
    std::string toString(const std::string& indent = "\t") const;

    // True when the position is not empty (also at the document node).
    explicit operator bool() const;

    ofXml getChild(const std::string& name) const;
    ofXml getFirstChild() const;
    ofXml getLastChild() const;
    ofXml getNextSibling() const;
    ofXml getPreviousSibling() const;
    ofXml getNextSibling(const std::string& name) const;
    ofXml getPreviousSibling(const std::string& name) const;
    Range<ofXmlIterator<pugi::xml_node_iterator>> getChildren() const;
    Range<ofXmlIterator<pugi::xml_named_node_iterator>> getChildren(const std::string& name) const;

    ofXml appendChild(const std::string& name);
    ofXml prependChild(const std::string& name);
    ofXml insertChildAfter(const std::string& name, const ofXml& after);
    ofXml insertChildBefore(const std::string& name, const ofXml& before);
    // Deep copies of a node of any document.
    ofXml appendChild(const ofXml& other);
    ofXml prependChild(const ofXml& other);
    // Moves a node of this document; empty when the move is refused.
    ofXml appendChild(ofXml&& other);
    ofXml prependChild(ofXml&& other);
    bool removeChild(const std::string& name);

    std::string getName() const;
    // Renames the element standing here; false at the document node or on
    // an empty wrapper.
    bool setName(const std::string& name);

    // The element's text and its conversions by pugixml's rules (0 or false
    // when there is no text or it does not convert).
    std::string getValue() const;
    int getIntValue() const;
    unsigned int getUintValue() const;
    float getFloatValue() const;
    double getDoubleValue() const;
    bool getBoolValue() const;

    Attribute getAttribute(const std::string& name) const;
    Range<ofXmlAttributeIterator> getAttributes() const;
    Attribute getFirstAttribute() const;
    Attribute getLastAttribute() const;
    // On the element standing here; empty at the document node.
    Attribute appendAttribute(const std::string& name);
    Attribute prependAttribute(const std::string& name);

    // First match in document order; a malformed expression gives a default
    // wrapper (a new empty document).
    ofXml findFirst(const std::string& path) const;
    // All matches; a malformed expression gives an empty search and logs it.
    Search find(const std::string& path) const;

private:
    std::shared_ptr<pugi::xml_document> doc;
    pugi::xml_node xml;
};

// An attribute handle; valid while some holder of its document exists.
class ofXml::Attribute {
public:
    Attribute() = default;
    Attribute(const pugi::xml_attribute& attribute);

    std::string getValue() const;
    bool setName(const std::string& name);
    int getIntValue() const;
    unsigned int getUintValue() const;
    float getFloatValue() const;
    double getDoubleValue() const;
    bool getBoolValue() const;
    explicit operator bool() const;
    Attribute getNextAttribute() const;
    Attribute getPreviousAttribute() const;

private:
    pugi::xml_attribute attribute;
};

// The matches of an XPath expression, sharing their document.
class ofXml::Search {
public:
    Search() = default;
    Search(std::shared_ptr<pugi::xml_document> doc, pugi::xpath_node_set set);

    pugi::xpath_node_set::type_t type() const;
    size_t size() const;
    bool empty() const;
    // i must be below size().
    ofXml operator[](size_t i) const;
    void sort(bool reverse = false);
    ofXml getFirst() const;
    ofXmlSearchIterator begin() const;
    ofXmlSearchIterator end() const;

private:
    std::shared_ptr<pugi::xml_document> doc;
    pugi::xpath_node_set set;
};

// A range of children or attributes, sharing their document. Iterators of
// children by name point at the name: the range keeps it alive.
template <class It>
class ofXml::Range {
public:
    Range(std::shared_ptr<pugi::xml_document> doc, It first, It last,
          std::shared_ptr<const std::string> name = nullptr)
        : doc(std::move(doc)), name(std::move(name)), first(first), last(last) {}
    It begin() const { return first; }
    It end() const { return last; }

private:
    std::shared_ptr<pugi::xml_document> doc;
    std::shared_ptr<const std::string> name;
    It first;
    It last;
};

template <class It>
ofXml ofXmlIterator<It>::operator*() const {
    return ofXml(doc, *position);
}

// Iterates a node's attributes. Attributes carry no share of the document:
// the range that made them does.
class ofXmlAttributeIterator {
public:
    ofXmlAttributeIterator() = default;
    explicit ofXmlAttributeIterator(pugi::xml_attribute_iterator position) : position(position) {}

    ofXml::Attribute operator*() const { return ofXml::Attribute(*position); }
    ofXmlAttributeIterator& operator++() {
        ++position;
        return *this;
    }
    ofXmlAttributeIterator operator++(int) {
        ofXmlAttributeIterator before = *this;
        ++position;
        return before;
    }
    ofXmlAttributeIterator& operator--() {
        --position;
        return *this;
    }
    bool operator==(const ofXmlAttributeIterator& other) const { return position == other.position; }
    bool operator!=(const ofXmlAttributeIterator& other) const { return position != other.position; }

private:
    pugi::xml_attribute_iterator position;
};

// Iterates the matches of an XPath search. It reads the match at its
// position only while the position lies inside the node set.
class ofXmlSearchIterator {
public:
    ofXmlSearchIterator();
    // Knows only this one match of its set: a step never reads another.
    ofXmlSearchIterator(std::shared_ptr<pugi::xml_document> doc, const pugi::xpath_node* position);
    // Stands at a position of the set [first, last).
    ofXmlSearchIterator(std::shared_ptr<pugi::xml_document> doc, const pugi::xpath_node* position,
                        const pugi::xpath_node* first, const pugi::xpath_node* last);

    // Positions only.
    bool operator==(const ofXmlSearchIterator& other) const;
    bool operator!=(const ofXmlSearchIterator& other) const;

    ofXml& operator*();
    ofXml* operator->();

    ofXmlSearchIterator& operator++();
    ofXmlSearchIterator operator++(int);
    // Stepping back from the first match stays at the first match.
    ofXmlSearchIterator& operator--();
    ofXmlSearchIterator operator--(int);

private:
    bool holdsMatch() const;
    void wrapPosition();

    std::shared_ptr<pugi::xml_document> doc;
    const pugi::xpath_node* position = nullptr;
    const pugi::xpath_node* first = nullptr;
    const pugi::xpath_node* last = nullptr;
    ofXml current;
};
