// The XML wrapper: shared documents, lookups, searches and saving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ofXml.h"
#include "engine/core/wkBuffer.h"
#include "support/TestEnvironment.h"

namespace {

// Root a with two b children holding 1 and 2, so first-match, last-match and count checks can tell
// the two apart.
constexpr char kTwoB[] = "<a><b>1</b><b>2</b></a>";

// The name string is a temporary that dies before the loop runs.
std::vector<int> childValues(const ofXml& parent, const char* name) {
    std::vector<int> values;
    // Collects the children's integer values in document order; for kTwoB under a this gives {1,
    // 2}.
    for (const ofXml& child : parent.getChildren(std::string(name))) values.push_back(child.getIntValue());
    return values;
}

TEST(ofXml, ParsesAndWalksChildren) {
    ofXml xml;
    ASSERT_TRUE(xml.parse(kTwoB));
    const ofXml a = xml.getChild("a");
    EXPECT_EQ(a.getChild("b").getIntValue(), 1);
    EXPECT_EQ(childValues(a, "b"), (std::vector<int>{1, 2}));
    int count = 0;
    // With no name, getChildren yields every child of a; all of them are b here, so the count must
    // be 2.
    for (const ofXml& child : a.getChildren()) count += child.getName() == "b";
    EXPECT_EQ(count, 2);
}

TEST(ofXml, FailuresKeepTheDocumentAndGiveEmptyResults) {
    ofXml xml;
    ASSERT_TRUE(xml.parse(kTwoB));
    // The malformed text fails, and the next line shows the earlier document is still in place.
    EXPECT_FALSE(xml.parse("<a><b></a>"));
    EXPECT_EQ(xml.getChild("a").getChild("b").getIntValue(), 1);
    // A failed load likewise leaves the parsed document untouched.
    EXPECT_FALSE(xml.load(testing_support::temporaryHome() + "/no-such.xml"));
    EXPECT_EQ(xml.getChild("a").getLastChild().getIntValue(), 2);

    const ofXml missing = xml.getChild("a").getChild("zzz");
    // A lookup that matches nothing converts to false, yet answers safely: an empty value, 0, and
    // further lookups that also miss.
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.getValue(), "");
    EXPECT_EQ(missing.getIntValue(), 0);
    EXPECT_FALSE(missing.getChild("b"));
    EXPECT_FALSE(xml.getChild("a").removeChild("zzz"));
    EXPECT_EQ(childValues(xml.getChild("a"), "b").size(), 2u);

    // A buffer is read up to its first NUL byte.
    const std::string withNul = std::string("<c>7</c>") + '\0' + "<d/>";
    // The buffer holds "<c>7</c>", a NUL, then "<d/>"; only c is parsed, so d is absent.
    ASSERT_TRUE(xml.load(wkBuffer(withNul)));
    EXPECT_EQ(xml.getChild("c").getIntValue(), 7);
    EXPECT_FALSE(xml.getChild("d"));
}

TEST(ofXml, CopiesShareTheDocument) {
    ofXml xml;
    ASSERT_TRUE(xml.parse(kTwoB));
    ofXml copy = xml;
    // The copy refers to the same document, so a child appended through it is seen through xml.
    copy.getChild("a").appendChild("c");
    EXPECT_TRUE(xml.getChild("a").getChild("c"));

    const ofXml before = xml;
    // Parsing gives xml a new document; before still holds the old one with a, so the shared
    // document is not edited in place.
    ASSERT_TRUE(xml.parse("<z/>"));
    EXPECT_TRUE(before.getChild("a"));
    EXPECT_FALSE(xml.getChild("a"));
}

TEST(ofXml, SearchesAndTheirIterators) {
    ofXml xml;
    ASSERT_TRUE(xml.parse(kTwoB));
    // "//b" matches every b at any depth, here both children of a.
    ofXml::Search all = xml.find("//b");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.getFirst().getIntValue(), 1);
    EXPECT_EQ(xml.findFirst("//b").getIntValue(), 1);

    ofXmlSearchIterator it = all.begin();
    EXPECT_EQ(it->getIntValue(), 1);
    ++it;
    EXPECT_EQ((*it).getIntValue(), 2);
    it++;
    // Two steps past the first of two matches reach the end.
    EXPECT_TRUE(it == all.end());
    EXPECT_EQ(it->getIntValue(), 2);  // the end keeps the last match
    // Stepping back from the end still gives the last match, 2.
    --it;
    EXPECT_EQ(it->getIntValue(), 2);

    ::testing::internal::CaptureStderr();
    // The unclosed bracket gives an empty search and writes a message to stderr; the check below
    // wants its only newline to be its last character.
    const ofXml::Search broken = xml.find("//b[");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken.size(), 0u);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;  // one line

    // findFirst on the same bad expression still converts to true but has no first child.
    const ofXml first = xml.findFirst("//b[");
    EXPECT_TRUE(first);
    EXPECT_FALSE(first.getFirstChild());
}

TEST(ofXml, SavesAnElementAsItsOwnDocument) {
    ofXml xml;
    ASSERT_TRUE(xml.parse("<root><a><b>5</b></a></root>"));
    const std::string path = testing_support::temporaryHome() + "/a.xml";
    // The saved file holds element a as its own root; reloading shows a first, a declaration, and
    // tab indentation.
    ASSERT_TRUE(xml.getChild("root").getChild("a").save(path));

    ofXml saved;
    ASSERT_TRUE(saved.load(path));
    EXPECT_EQ(saved.getFirstChild().getName(), "a");
    EXPECT_EQ(saved.getChild("a").getChild("b").getIntValue(), 5);
    EXPECT_EQ(saved.toString(), "<?xml version=\"1.0\"?>\n<a>\n\t<b>5</b>\n</a>\n");
    // Saving an element that does not exist fails.
    EXPECT_FALSE(xml.getChild("missing").save(path));
}

TEST(ofXml, NamesAndAttributesActOnTheElementStandingThere) {
    ofXml xml;
    ASSERT_TRUE(xml.parse("<a/>"));
    ofXml a = xml.getChild("a");
    ASSERT_TRUE(a.setName("root"));
    a.appendAttribute("x");
    // a is an element of the shared document, so renaming it and adding the attribute x, which has
    // an empty value, show in xml's text.
    EXPECT_EQ(xml.toString(""), "<?xml version=\"1.0\"?>\n<root x=\"\" />\n");
    // The document node itself takes neither a name nor attributes.
    EXPECT_FALSE(xml.setName("doc"));
    EXPECT_FALSE(xml.appendAttribute("y"));

    ASSERT_TRUE(xml.parse("<a p=\"1\" q=\"true\"/>"));
    const ofXml::Attribute p = xml.getChild("a").getAttribute("p");
    EXPECT_EQ(p.getIntValue(), 1);
    // Attributes chain in document order: after p comes q with "true"; p has no previous one,
    // which converts to false.
    EXPECT_TRUE(p.getNextAttribute().getBoolValue());
    EXPECT_FALSE(p.getPreviousAttribute());
    int attributes = 0;
    // Both attributes of a convert to true, so the count is 2.
    for (const ofXml::Attribute& attribute : xml.getChild("a").getAttributes()) attributes += bool(attribute);
    EXPECT_EQ(attributes, 2);
}

}  // namespace
