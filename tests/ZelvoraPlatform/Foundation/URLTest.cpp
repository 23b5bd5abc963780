#include "ZelvoraPlatform/Foundation/URL.h"

#include <gtest/gtest.h>

namespace zelvora::platform {

namespace {

// The URL that a text is parsed as, or "no URL".
std::string parsed(std::string_view text)
{
    auto const url = URL::parse(text);
    return url ? url->absoluteString() : "no URL";
}

TEST(URLTest, AValidURLStaysAsItIs)
{
    for (auto const* text : { "https://shop.example/v1/?adid=A-1&uKey=u&rid=M-AD-SDK", "http://shop.example",
             "HTTPS://Shop.Example/", "https://user:pass@host.example:8443/a/b;c=1/./..?q=1&r=%20#fragment",
             "https://[2001:db8::1]:443/", "about:blank", "tel:+82-2-123", "mailto:a@b.example", "data:text/html,hi",
             "intent://x#Intent;end", "custom-app+1.0://open", "javascript:alert(1)", "/path", "path", "?query",
             "#fragment", "//host/path", "https://host/%ED%95%9C?a=%41", "file:///etc/hosts", "https://host:/" })
        EXPECT_EQ(parsed(text), text);
}

TEST(URLTest, EmptyTextIsNoURL)
{
    EXPECT_EQ(parsed(""), "no URL");
}

TEST(URLTest, BlanksAndKoreanLettersArePercentEncoded)
{
    EXPECT_EQ(
        parsed("https://shop.example/?uKey=홍 길동"), "https://shop.example/?uKey=%ED%99%8D%20%EA%B8%B8%EB%8F%99");
    EXPECT_EQ(parsed("https://shop.example/한 글"), "https://shop.example/%ED%95%9C%20%EA%B8%80");
    EXPECT_EQ(parsed("https://shop.example/#한"), "https://shop.example/#%ED%95%9C");
    EXPECT_EQ(parsed("not a url"), "not%20a%20url");
}

TEST(URLTest, CharactersThatAURLCannotContainArePercentEncoded)
{
    EXPECT_EQ(parsed("https://h/?a=<b>\"c\"{d}|e\\f^g`h"), "https://h/?a=%3Cb%3E%22c%22%7Bd%7D%7Ce%5Cf%5Eg%60h");
    EXPECT_EQ(parsed("https://h/a[1]"), "https://h/a%5B1%5D");
    EXPECT_EQ(parsed("https://h/?a\nb\tc"), "https://h/?a%0Ab%09c");
    EXPECT_EQ(parsed(std::string_view("https://h/a\0b", 13)), "https://h/a%00b");
    EXPECT_EQ(parsed("https://h/?a=\x7f"), "https://h/?a=%7F");
}

TEST(URLTest, SeparatorsOfQueryItemsAreLeftAlone)
{
    EXPECT_EQ(parsed("https://h/?uKey=a&b=c+d"), "https://h/?uKey=a&b=c+d");
}

TEST(URLTest, EncodedTextIsNotEncodedAgain)
{
    EXPECT_EQ(parsed("https://h/?a=%20 b"), "https://h/?a=%20%20b");
}

TEST(URLTest, APercentSignThatBeginsNoEscapeIsEncoded)
{
    EXPECT_EQ(parsed("https://h/?a=100%"), "https://h/?a=100%25");
    EXPECT_EQ(parsed("https://h/?a=%zz"), "https://h/?a=%25zz");
    EXPECT_EQ(parsed("https://h/?a=%4"), "https://h/?a=%254");
}

TEST(URLTest, ASecondFragmentSignIsEncoded)
{
    EXPECT_EQ(parsed("https://h/#a#b"), "https://h/#a%23b");
}

TEST(URLTest, ABrokenAuthorityFormsNoURL)
{
    for (auto const* text : { "https://host:port/", "https://host:80a/", "https://a:b:c/", "https://[::1",
             "https://[]/", "https://[zz]/", "https://[::1]x/", "https://host:123456/" })
        EXPECT_EQ(parsed(text), "no URL") << text;
}

TEST(URLTest, TheSchemeIsTheTextBeforeTheFirstColonAsWritten)
{
    EXPECT_EQ(URL::parse("https://h/")->scheme(), "https");
    EXPECT_EQ(URL::parse("HTTPS://h/")->scheme(), "HTTPS");
    EXPECT_EQ(URL::parse("tel:1")->scheme(), "tel");
    EXPECT_EQ(URL::parse("a+b-c.1:x")->scheme(), "a+b-c.1");
}

TEST(URLTest, ARelativeReferenceHasNoScheme)
{
    for (auto const* text : { "path", "/a:b", "?a:b", "#a:b", "//host", ":x", "1http://h", "a b:c", "한:글" }) {
        auto const url = URL::parse(text);
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->scheme(), std::nullopt) << url->absoluteString();
    }
}

TEST(URLTest, AColonThatDoesNotEndASchemeIsEncodedOnlyInTheFirstSegment)
{
    EXPECT_EQ(parsed("1http://h:1/a:b"), "1http%3A//h:1/a:b");
    EXPECT_EQ(parsed(":x"), "%3Ax");
}

TEST(URLTest, EncodingAgainChangesNothing)
{
    for (auto const* text : { "https://shop.example/?uKey=홍 길동%", "not a url", "1http://h x", "https://h/#a#b" }) {
        auto const once = parsed(text);
        EXPECT_EQ(parsed(once), once);
    }
}

TEST(URLTest, HugeAndHostileTextIsParsed)
{
    EXPECT_EQ(parsed("https://h/?" + std::string(1'000'000, ' ')).size(), 11U + 3'000'000U);
    for (int byte = 0; byte < 256; ++byte) {
        for (auto const* where : { "", "https://", "https://h/", "https://h/?", "https://h:", "a" }) {
            auto const url = URL::parse(where + std::string(1, static_cast<char>(byte)));
            if (!url)
                continue;
            for (auto const c : url->absoluteString())
                ASSERT_TRUE(c > ' ' && c < '\x7f') << byte << " after " << where;
        }
    }
}

TEST(URLTest, AVerbatimAddressStaysAsItIs)
{
    for (auto const* text : { "https://h/?a[]=1|{2}#b#c", "https://h/100%", "tel:+82 2", "about:blank", "no scheme" })
        EXPECT_EQ(URL::verbatim(text)->absoluteString(), text);
    EXPECT_EQ(URL::verbatim("myapp:a|b")->scheme(), "myapp");
    EXPECT_EQ(URL::verbatim("no scheme")->scheme(), std::nullopt);
    EXPECT_EQ(URL::verbatim(""), std::nullopt);
}

TEST(URLTest, URLsAreEqualByTheirText)
{
    EXPECT_EQ(URL::parse("https://h/ "), URL::parse("https://h/%20"));
    EXPECT_NE(URL::parse("https://h/"), URL::parse("https://h"));
}

}

}
