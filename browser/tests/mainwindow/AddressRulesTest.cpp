// Site roots and short site names of addresses of every shape, the mending of roots kept by
// older versions, and the typed-address rules.

#include "AddressRules.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace corvane;

namespace {

struct Shape {
    const char* url;
    const char* root;
    const char* shortName;
};

std::ostream& operator<<(std::ostream& os, const Shape& s)
{
    return os << s.url;
}

class SiteRootTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SiteRootTest, RootAndShortName)
{
    const Shape& e = GetParam();
    const QString root = UrlSiteRootGet(QString::fromUtf8(e.url));
    EXPECT_EQ(root.toStdString(), e.root);
    EXPECT_EQ(UrlShortNameGet(root).toStdString(), e.shortName);
    // A root is its own root: choosing it from a list goes to the same site.
    EXPECT_EQ(UrlSiteRootGet(root), root);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SiteRootTest,
    ::testing::Values(
        // "www", a name and a suffix, then a path: the "www" goes from the name.
        Shape{"http://www.example.com/path/page.html", "http://www.example.com/", "example.com"},
        // Another first word: the name is cut before the host's second dot.
        Shape{"http://news.example.com/today", "http://news.example.com/", "news.example"},
        Shape{"http://a.b.example.com/x", "http://a.b.example.com/", "a.b"},
        // Only a name and a suffix: the whole host.
        Shape{"http://example.com/a/b", "http://example.com/", "example.com"},
        Shape{"https://example.org/", "https://example.org/", "example.org"},
        // Dots in the path or after the host do not count.
        Shape{"http://www.example.com/a.b.c.d", "http://www.example.com/", "example.com"},
        Shape{"https://www.example.co.uk/", "https://www.example.co.uk/", "example.co.uk"},
        Shape{"http://mail.example.co.uk/news", "http://mail.example.co.uk/", "mail.example"},
        // Hosts by number stay whole, with their port.
        Shape{"http://192.168.100.200/index.html", "http://192.168.100.200/", "192.168.100.200"},
        Shape{"http://127.0.0.1:8080/index.html", "http://127.0.0.1:8080/", "127.0.0.1:8080"},
        Shape{"http://[::1]:8080/x.html", "http://[::1]:8080/", "[::1]:8080"},
        Shape{"http://[2001:db8::a.b]/", "http://[2001:db8::a.b]/", "[2001:db8::a.b]"},
        // Ports, on names too.
        Shape{"http://localhost:8080/page.v2.html", "http://localhost:8080/", "localhost:8080"},
        Shape{"https://www.example.com:8443/a", "https://www.example.com:8443/", "example.com:8443"},
        Shape{"http://news.example.com:81/", "http://news.example.com:81/", "news.example:81"},
        // A user name and password belong to no site and are not kept.
        Shape{"http://ann:se.cr.et@www.example.com/a", "http://www.example.com/", "example.com"},
        Shape{"ftp://ann@files.example.org:2121/pub", "ftp://files.example.org:2121/", "files.example:2121"},
        // Upper case: schemes and hosts are the same in any case.
        Shape{"HTTP://WWW.Example.COM/Path", "http://www.example.com/", "example.com"},
        // A trailing dot names the same host; the name leaves it off.
        Shape{"http://www.example.com./", "http://www.example.com./", "example.com"},
        Shape{"http://news.example.com./a", "http://news.example.com./", "news.example"},
        // No path: the root still ends with its "/".
        Shape{"https://www.example.com", "https://www.example.com/", "example.com"},
        Shape{"http://example.com?q=a.b.c", "http://example.com/", "example.com"},
        Shape{"http://example.com#a.b.c", "http://example.com/", "example.com"},
        Shape{"http://www/", "http://www/", "www"},
        // Local files: no host, no name.
        Shape{"file:///home/ana/pages/index.html", "file:///", ""},
        Shape{"file://server/share/a.html", "file://server/", "server"},
        // Neither host nor "/": the address itself, and no name.
        Shape{"about:blank", "about:blank", ""},
        Shape{"www.example.com", "www.example.com", ""},
        Shape{"", "", ""}));

TEST(SiteRootMendTest, RootsCutShortByOlderVersionsGoOthersBecomeRoots)
{
    const struct {
        const char* stored;
        const char* mended;
    } cases[] = {
        // Cut at a dot of the host: no site can be told from them.
        {"http://127.0.0.", ""},
        {"https://www.example.co.", ""},
        {"http://192.168.100.", ""},
        // Sound roots stay.
        {"http://www.example.com/", "http://www.example.com/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://example.com./", "http://example.com./"},
        // Others become the root of their site.
        {"https://www.example.com", "https://www.example.com/"},
        {"HTTP://Example.com/a/b.html", "http://example.com/"},
        // What is no web address is left as it is.
        {"file:///media/stick/a.html", "file:///media/stick/a.html"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteRootMend(QString::fromUtf8(c.stored)).toStdString(), c.mended) << c.stored;
}

TEST(AddressSchemeTest, ASchemeIsLettersDigitsAndPlusMinusDotBeforeColonSlashSlash)
{
    for (const char* yes : {"file:///tmp/x.html", "HTTPS://example.com/", "http://x", "svn+ssh://host/", "a1.b-c://x"})
        EXPECT_TRUE(AddressHasScheme(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"example.com", "localhost:8080/x", "127.0.0.1:80/", "about:blank", "1http://x", "://x",
                           "www.example.com/?u=http://x", "ht tp://x", ""})
        EXPECT_FALSE(AddressHasScheme(QString::fromUtf8(no))) << no;
}

TEST(TypedAddressTest, BlanksGoAndHttpComesInFrontUnlessASchemeIsThere)
{
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"  www.exa mple.com / a ", "http://www.example.com/a"},
        {"h ttp://www.example.com/", "http://www.example.com/"},
        {"http://www.example.com/", "http://www.example.com/"},
        {"https://www.example.com/", "https://www.example.com/"},
        {"https:/x", "https:/x"},
        {"file:///home/ana/a b.html", "file:///home/ana/ab.html"},
        // Only these three beginnings count, compared exactly.
        {"ftp://example.com/", "http://ftp://example.com/"},
        {"HTTP://example.com/", "http://HTTP://example.com/"},
        {"file:/x", "http://file:/x"},
        {"", "http://"},
        {"   ", "http://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedAddressNormalize(QString::fromUtf8(c.typed)).toStdString(), c.address) << c.typed;
}

} // namespace
