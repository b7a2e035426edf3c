// The two readers under the spreadsheet files: the strict XML reader, and
// the zip reader with the bounds it keeps before and while it unpacks.
#include <gtest/gtest.h>
#include <zlib.h>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheets/xml_reader.h"
#include "sheets/zip_archive.h"
#include "tools/zlib_inflate.h"
#include "zip_maker.h"

namespace {

// The items of a document in one line: (name @attribute=value 'text' ), a
// namespace in braces before its name; or the reader's failure.
std::string items_of(std::string_view document)
{
    sheets::XmlReader reader = sheets::xml_reader(document);
    std::string items;
    while (sheets::next_xml_item(reader)) {
        if (reader.item == sheets::XmlItem::start) {
            items += "(";
            items += reader.name.space.empty() ? "" : "{" + std::string(reader.name.space) + "}";
            items += std::string(reader.name.local);
            for (const sheets::XmlAttribute& attribute : reader.attributes) {
                if (!attribute.qualified.starts_with("xmlns")) {
                    items += " @" + std::string(attribute.name.local) + "=" +
                             sheets::xml_attribute_value(reader, attribute.name.space, attribute.name.local);
                }
            }
            items += " ";
        } else if (reader.item == sheets::XmlItem::end) {
            items += ") ";
        } else {
            std::string text;
            sheets::append_xml_text(text, reader);
            items += "'" + text + "' ";
        }
    }
    return reader.item == sheets::XmlItem::failed ? reader.failure : items;
}

TEST(XmlReaderTest, ReadsWhatSpreadsheetFilesHold)
{
    const struct {
        const char* label;
        std::string document;
        std::string items;
    } cases[] = {
        {"the five entities and character references", "<a>&lt;&gt;&amp;&quot;&apos; &#233;&#x3BB;&#65;</a>",
         "(a '<>&\"' \xC3\xA9\xCE\xBB"
         "A' ) "},
        {"a CDATA section taken as it is", "<a>x<![CDATA[<b>&amp;]]>y</a>", "(a 'x' '<b>&amp;' 'y' ) "},
        {"attributes in either quotes, references decoded, blanks made spaces", "<a x='1&amp;2' y=\"a\tb\nc\"/>",
         "(a @x=1&2 @y=a b c ) "},
        {"an empty element's end", "<a><b/><c></c></a>", "(a (b ) (c ) ) "},
        {"a declaration, a byte order mark, comments and instructions",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- c --><a><?pi x?>t</a>\n",
         "(a 't' ) "},
        {"line ends as LF", "<a>1\r\n2\r3</a>", "(a '1\n2\n3' ) "},
        {"namespaces, default and prefixed, scoped to their elements",
         "<a xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:b p:x=\"1\" y=\"2\"/><c xmlns=\"\"/></a>",
         "({urn:d}a ({urn:p}b @x=1 @y=2 ) (c ) ) "},
        {"the xml prefix is always bound", "<t xml:space=\"preserve\"> a </t>", "(t @space=preserve ' a ' ) "},
        {"a prefix bound again inside an element, and its outer binding in force again after it",
         "<a xmlns:p=\"urn:1\"><p:b/><c xmlns:p=\"urn:2\"><p:b/><p:b p:x=\"1\"/></c><p:b p:x=\"2\"/></a>",
         "(a ({urn:1}b ) (c ({urn:2}b ) ({urn:2}b @x=1 ) ) ({urn:1}b @x=2 ) ) "},
        {"more prefixes in turn than are kept at hand",
         "<a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" xmlns:r=\"urn:r\" xmlns:s=\"urn:s\" xmlns:t=\"urn:t\" xmlns=\"urn:d\">"
         "<p:x/><q:x/><r:x/><s:x/><t:x/><x/><p:x/><t:x/></a>",
         "({urn:d}a ({urn:p}x ) ({urn:q}x ) ({urn:r}x ) ({urn:s}x ) ({urn:t}x ) ({urn:d}x ) ({urn:p}x ) ({urn:t}x ) "
         ") "},
        {"long text: its line ends, references and characters wherever they lie",
         "<a>0123456789abcdef0123456789\r\nabcdef0123456789abcdef\r0123456789abcde&amp;f0123456789&#233;"
         "\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80\t\n</a>",
         "(a '0123456789abcdef0123456789\nabcdef0123456789abcdef\n0123456789abcde&f0123456789\xC3\xA9"
         "\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80\t\n' ) "},
        {"a value's blanks and line ends, each a space", "<a x=\"a\r\nb\rc&#10;d\te\"/>", "(a @x=a b c\nd e ) "},
        {"long values, a reference past their first sixteen bytes, the other quote inside",
         "<a x=\"0123456789abcdef01&lt;\" y='0123456789abcdef\"0123'/>",
         "(a @x=0123456789abcdef01< @y=0123456789abcdef\"0123 ) "},
        {"an end tag with blanks before its >, and names that begin alike", "<ab><a></a ><abc></abc\n></ab>",
         "(ab (a ) (abc ) ) "},
        {"a CDATA section's line ends as LF", "<a><![CDATA[1\r\n2]]></a>", "(a '1\n2' ) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(items_of(c.document), c.items);
    }
}

TEST(XmlReaderTest, RefusesWhatIsNotWellFormed)
{
    const struct {
        std::string document;
        std::string failure;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>",
         "line 2: a document type declaration, which these files never hold"},
        {"<a>&nbsp;</a>", "line 1: an & that begins no reference XML defines"},
        {"<a>&#0;</a>", "line 1: an & that begins no reference XML defines"},
        {"<a>&#xD800;</a>", "line 1: an & that begins no reference XML defines"},
        {"<a>&#X41;</a>", "line 1: an & that begins no reference XML defines"},
        {"<a>&amp</a>", "line 1: an & that begins no reference XML defines"},
        {"<a x=\"&bogus;\"/>", "line 1: an attribute's value that is not well-formed"},
        {"<a x=\"<\"/>", "line 1: an attribute's value that is not well-formed"},
        {"<a x=\"&amp;<\"/>", "line 1: an attribute's value that is not well-formed"},
        {"<a x=\"&amp;&bogus;\"/>", "line 1: an attribute's value that is not well-formed"},
        {"<a x=\"0123456789abcdef0123<\"/>", "line 1: an attribute's value that is not well-formed"},
        {"<a x=\"0123456789abcdef0123", "line 1: an attribute's value that is not quoted"},
        {"<a>0123456789abcdef0123&bogus;</a>", "line 1: an & that begins no reference XML defines"},
        {"<a:b:c xmlns:a=\"urn:a\"/>", "line 1: a tag that is not well-formed"},
        {"<a: xmlns:a=\"urn:a\"/>", "line 1: a tag that is not well-formed"},
        {"<:a/>", "line 1: a tag that is not well-formed"},
        {"<a x:y:z=\"1\"/>", "line 1: a tag that is not well-formed"},
        {"<a></ab>", "line 1: an end tag that closes no element open"},
        {"<ab></a>", "line 1: an end tag that closes no element open"},
        {"<a></a", "line 1: an end tag that is not well-formed"},
        {"<a x=1/>", "line 1: an attribute's value that is not quoted"},
        {"<a x/>", "line 1: an attribute without a value"},
        {"<a x=\"1\" x=\"2\"/>", "line 1: an element with an attribute twice, or with too many"},
        {"<a>\n<b></a>", "line 2: an end tag that closes no element open"},
        {"<a><b>", "line 1: the document ends before its elements do"},
        {"<a/><b/>", "line 1: a second element after the document's element"},
        {"x<a/>", "line 1: text outside the document's element"},
        {"", "line 1: the document holds no element"},
        {"<p:a/>", "line 1: an element's prefix that no namespace is bound to"},
        {"<a p:x=\"1\"/>", "line 1: an attribute's prefix that no namespace is bound to"},
        {"<a>\xC3</a>", "line 1: text that is not UTF-8"},
        {"<a>\x01</a>", "line 1: a control character, which XML does not allow"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", "line 1: an encoding other than UTF-8"},
        {"<a><!-- x</a>", "line 1: a comment that nothing closes"},
        {"<a><![CDATA[x</a>", "line 1: a CDATA section that nothing closes"},
        {"<a/>\n<?xml version=\"1.0\"?>", "line 2: an XML declaration that is not at the start"},
        {"<a><!ELEMENT a ANY></a>", "line 1: markup that is not XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(items_of(c.document), c.failure);
    }
}

// An element of many attributes is checked for one given twice as one of few is.
TEST(XmlReaderTest, ManyAttributesEachOnce)
{
    std::string many = "<a";
    for (int i = 0; i < 20; ++i) {
        many += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    const std::string document = many + "/>";
    sheets::XmlReader reader = sheets::xml_reader(document);  // views the document
    ASSERT_TRUE(sheets::next_xml_item(reader));
    EXPECT_EQ(reader.attributes.size(), 20U);
    EXPECT_EQ(sheets::xml_attribute_value(reader, {}, "a19"), "19");
    EXPECT_EQ(items_of(many + " a5=\"x\"/>"), "line 1: an element with an attribute twice, or with too many");
}

TEST(XmlReaderTest, SkipsAnElementWithAllItHolds)
{
    sheets::XmlReader reader = sheets::xml_reader("<a><b><c>x</c><c/></b><d/></a>");
    ASSERT_TRUE(sheets::next_xml_item(reader));  // <a>
    ASSERT_TRUE(sheets::next_xml_item(reader));  // <b>
    sheets::skip_xml_element(reader);
    EXPECT_EQ(reader.item, sheets::XmlItem::end);
    EXPECT_EQ(reader.name.local, "b");
    ASSERT_TRUE(sheets::next_xml_item(reader));
    EXPECT_EQ(reader.name.local, "d");
}

// An end has its start's name, in the namespace it had there.
TEST(XmlReaderTest, AnEndNamesTheElementItCloses)
{
    sheets::XmlReader reader = sheets::xml_reader("<p:a xmlns:p=\"urn:1\"><b xmlns=\"urn:2\"><p:c/></b></p:a>");
    std::vector<std::string> ends;
    while (sheets::next_xml_item(reader)) {
        if (reader.item == sheets::XmlItem::end) {
            ends.push_back("{" + std::string(reader.name.space) + "}" + std::string(reader.name.local));
        }
    }
    EXPECT_EQ(reader.item, sheets::XmlItem::finished);
    EXPECT_EQ(ends, (std::vector<std::string>{"{urn:1}c", "{urn:2}b", "{urn:1}a"}));
}

// A namespace the reader is told of is held as the caller's own view,
// whichever prefix binds it and however often; any other stays the
// document's, even one that begins the same.
TEST(XmlReaderTest, KnownNamespacesAreTheCallersViews)
{
    static constexpr std::string_view known[] = {"urn:k", "urn:j"};
    sheets::XmlReader reader = sheets::xml_reader(
        "<a xmlns=\"urn:k\"><p:b xmlns:p=\"urn:j\"/><c xmlns=\"urn:kk\"><d/></c><q:e xmlns:q=\"urn:k\"/><f/></a>",
        known);
    std::vector<std::string> names;
    while (sheets::next_xml_item(reader)) {
        if (reader.item == sheets::XmlItem::start) {
            const std::string_view space = reader.name.space;
            const char* whose = space.data() == known[0].data()   ? "k"
                                : space.data() == known[1].data() ? "j"
                                                                  : "document";
            names.push_back(std::string(reader.name.local) + " " + whose + " " +
                            (sheets::xml_name_is(reader.name, "urn:k", reader.name.local) ? "in urn:k" : "not"));
        }
    }
    EXPECT_EQ(reader.item, sheets::XmlItem::finished);
    EXPECT_EQ(names, (std::vector<std::string>{"a k in urn:k", "b j not", "c document not", "d document not",
                                               "e k in urn:k", "f k in urn:k"}));
}

// The reader looks at many bytes a step: a byte XML refuses is found, and a
// character beyond ASCII read, at every place in and across those steps,
// and the failure names its line.
TEST(XmlReaderTest, ChecksEveryByteWhereverItLies)
{
    for (std::size_t place = 0; place < 40; ++place) {
        SCOPED_TRACE(place);
        const std::string before = "<a>\n" + std::string(place, 'x');
        EXPECT_EQ(items_of(before + "\x01</a>"), "line 2: a control character, which XML does not allow");
        EXPECT_EQ(items_of(before + "\x7F" + "</a>"), "(a '\n" + std::string(place, 'x') + "\x7F' ) ");
        EXPECT_EQ(items_of(before + "\xC3</a>"), "line 2: text that is not UTF-8");
        EXPECT_EQ(items_of(before + "\xE2\x80</a>"), "line 2: text that is not UTF-8");
        EXPECT_EQ(items_of(before + "\xF0\x9F\x98\x80\xE2\x80\xA6</a>"),
                  "(a '\n" + std::string(place, 'x') + "\xF0\x9F\x98\x80\xE2\x80\xA6' ) ");
    }
}

// An inflate that counts its calls, so that a test sees nothing was unpacked.
int inflate_calls = 0;
sheets::Inflated counting_inflate(std::string_view deflated, std::span<char> out)
{
    ++inflate_calls;
    return tools::zlib_inflate(deflated, out);
}

MemberMade member(std::string name, std::string bytes, bool deflate = false)
{
    MemberMade made;
    made.name = std::move(name);
    made.bytes = std::move(bytes);
    made.deflate = deflate;
    return made;
}

// An inflate that gives no CRC of its own, as the page's does not.
sheets::Inflated inflate_without_crc(std::string_view deflated, std::span<char> out)
{
    sheets::Inflated inflated = tools::zlib_inflate(deflated, out);
    inflated.crc.reset();
    return inflated;
}

// The member with one field or more set otherwise.
template <typename Change>
MemberMade with(MemberMade made, Change change)
{
    change(made);
    return made;
}

struct ZipRead {
    std::vector<std::string> members;  // each member read, or its failure
    std::string failure;               // the directory's
};

ZipRead read_every_member(const std::string& file)
{
    const bytes::Made<sheets::ZipDirectory> directory = sheets::read_zip_directory(file);
    ZipRead read{.members = {}, .failure = directory.reason};
    sheets::ZipReader reader{.file = file, .inflate = counting_inflate, .unpacked_left = sheets::largest_unpacked};
    for (const sheets::ZipEntry& entry : directory.value) {
        sheets::ZipMember member = sheets::read_zip_member(reader, entry);
        read.members.push_back(member.reason.empty() ? member.value : member.reason);
    }
    return read;
}

TEST(ZipReaderTest, ReadsMembersAndRefusesDamage)
{
    const std::string text = "<sst>\xC3\xA9t\xC3\xA9 and a longer text to be deflated, deflated, deflated</sst>";
    const std::string two = zip_made({member("a.xml", "stored bytes"), member("b.xml", text, true)});
    const struct {
        const char* label;
        std::string file;
        std::vector<std::string> members;
        std::string failure;
        int inflated;
    } cases[] = {
        {"a stored member and a deflated one", two, {"stored bytes", text}, "", 1},
        {"zip64 records and sizes", zip_made({member("a.xml", text, true)}, true), {text}, "", 1},
        {"an empty member", zip_made({member("e", "", true)}), {""}, "", 1},
        {"the file cut short", two.substr(0, two.size() / 2), {}, "damaged: the zip directory is missing", 0},
        {"text, not a zip", "word,definition\n", {}, "damaged: the zip directory is missing", 0},
        {"the directory's place beyond its end",
         two.substr(0, two.size() - 6) + std::string("\xFF\xFF\x00\x00\x00\x00", 6),
         {},
         "damaged: the zip directory lies outside the file",
         0},
        {"an encrypted member",
         zip_made({with(member("a.xml", "x", true), [](MemberMade& m) { m.flags = 1; })}),
         {"encrypted: save it again without a password"},
         "",
         0},
        {"a member that claims more than may be unpacked",
         zip_made({with(member("bomb.xml", "0000", true),
                        [](MemberMade& m) { m.declared_size = sheets::largest_unpacked + 1; })}),
         {"too large: bomb.xml unpacks to more than 64 MiB, more than any word list's spreadsheet"},
         "",
         0},
        {"members that claim more in all",
         zip_made({member("a.xml", "x"), with(member("b.xml", "0", true),
                                              [](MemberMade& m) { m.declared_size = sheets::largest_unpacked; })}),
         {"x",
          "too large: b.xml and the parts before it unpack to more than 64 MiB, more than any word list's spreadsheet"},
         "",
         0},
        {"a member that claims more than deflate can give",
         zip_made({with(member("a.xml", "x", true), [](MemberMade& m) { m.declared_size = 1024 * 1024; })}),
         {"damaged: a.xml claims to unpack to more than its packed bytes can hold"},
         "",
         0},
        {"a member that inflates to more than it claims",
         zip_made({with(member("a.xml", text, true), [](MemberMade& m) { m.declared_size = 10; })}),
         {"damaged: a.xml inflates to more than its size"},
         "",
         1},
        // Browsers refuse such data, so that the page and folioscriber-make read a workbook alike.
        {"bytes after a member's deflate stream ends",
         zip_made({with(member("a.xml", text, true), [](MemberMade& m) { m.after_data = "x"; })}),
         {"damaged: a.xml does not inflate"},
         "",
         1},
        {"a member that inflates to less than it claims",
         zip_made({with(member("a.xml", text, true), [&text](MemberMade& m) { m.declared_size = text.size() + 1; })}),
         {"damaged: a.xml inflates to less than its size"},
         "",
         1},
        {"a wrong CRC",
         zip_made({with(member("a.xml", "x"), [](MemberMade& m) { m.declared_crc = 7; })}),
         {"damaged: a.xml fails its CRC check"},
         "",
         0},
        {"a wrong CRC on a deflated member",
         zip_made({with(member("a.xml", text, true), [](MemberMade& m) { m.declared_crc = 7; })}),
         {"damaged: a.xml fails its CRC check"},
         "",
         1},
        {"a stored member with two sizes",
         zip_made({with(member("a.xml", "xyz"), [](MemberMade& m) { m.declared_size = 2; })}),
         {"damaged: a.xml is stored with two sizes"},
         "",
         0},
        {"a local header of another name",
         zip_made({with(member("a.xml", "x"), [](MemberMade& m) { m.local_name = "b.xml"; })}),
         {"damaged: a.xml has a local header that disagrees with the zip directory"},
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        inflate_calls = 0;
        const ZipRead read = read_every_member(c.file);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.members, c.members);
        EXPECT_EQ(inflate_calls, c.inflated);
    }
}

TEST(ZipReaderTest, DeflatedDataThatIsNotDeflateIsDamaged)
{
    std::string file = zip_made({member("a.xml", "abcdefgh", true)});
    // The data begins after the 30-byte local header and the name: a block of reserved type 3.
    file[30 + 5] = '\x07';
    EXPECT_EQ(read_every_member(file).members, (std::vector<std::string>{"damaged: a.xml does not inflate"}));
}

TEST(ZipReaderTest, TheCrcIsTheStandardOne)
{
    EXPECT_EQ(sheets::zip_crc32(""), 0U);
    EXPECT_EQ(sheets::zip_crc32("123456789"), 0xCBF43926U);
    // zlib's, for every length around the eight bytes the core takes a step
    // and from every place in them, and for a long run of every byte value.
    std::string bytes;
    for (int n = 0; n < 4096; ++n) {
        bytes += static_cast<char>((n * 167 + n / 256) & 0xFF);
    }
    for (std::size_t from = 0; from < 8; ++from) {
        for (std::size_t length = 0; length < 40; ++length) {
            const std::string_view part = std::string_view(bytes).substr(from, length);
            EXPECT_EQ(sheets::zip_crc32(part),
                      crc32(0, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(length)))
                << from << " " << length;
        }
    }
    EXPECT_EQ(sheets::zip_crc32(bytes),
              crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A deflated member's CRC is checked whether the inflater gives one or not.
TEST(ZipReaderTest, TheCrcIsCheckedWhateverInflates)
{
    const std::string text = "a text long enough to be deflated, deflated, deflated";
    const std::string right = zip_made({member("a.xml", text, true)});
    const std::string wrong =
        zip_made({with(member("a.xml", text, true), [](MemberMade& m) { m.declared_crc = ~0U; })});
    for (const sheets::InflateFunction inflate : {&tools::zlib_inflate, &inflate_without_crc}) {
        for (const auto& [file, read] :
             {std::pair{right, text}, std::pair{wrong, std::string("damaged: a.xml fails its CRC check")}}) {
            const bytes::Made<sheets::ZipDirectory> directory = sheets::read_zip_directory(file);
            ASSERT_EQ(directory.value.size(), 1U);
            sheets::ZipReader reader{.file = file, .inflate = inflate, .unpacked_left = sheets::largest_unpacked};
            const sheets::ZipMember member = sheets::read_zip_member(reader, directory.value[0]);
            EXPECT_EQ(member.reason.empty() ? member.value : member.reason, read);
        }
    }
}

}  // namespace
