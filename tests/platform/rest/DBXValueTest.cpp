/*
 * Tests TDBXWritableValue, the holder behind a command parameter. Text and Int32 inputs read back
 * as text. A JSON reply value is kept together with the document that owns it and handed out
 * either as the inner pointer or as a copy the caller owns. A JSON null, or no value at all, reads
 * as null.
 */
#include "platform/rest/DBXValue.h"

#include <gtest/gtest.h>

namespace {

TEST(DBXValueTest, InputsReadBackAsText)
{
    TDBXWritableValue value;
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.GetString(), "");
    value.SetWideString("a/b c");
    EXPECT_EQ(value.GetString(), "a/b c");
    value.SetInt32(-2147483647 - 1);
    // The most negative Int32 is written out in full as text.
    EXPECT_EQ(value.GetString(), "-2147483648");
    value.SetWideString("");
    // An empty string is a value, unlike SetNull.
    EXPECT_FALSE(value.IsNull());
    EXPECT_EQ(value.GetString(), "");
    value.SetNull();
    EXPECT_TRUE(value.IsNull());
}

TEST(DBXValueTest, ReplyValueIsHandedOutInPlaceOrAsTheCallersCopy)
{
    TDBXWritableValue value;
    auto document = ParseJSONValue(R"({"result":[{"name":"Ann"}]})");
    ASSERT_TRUE(document);
    const TJSONValue* inside = document->FindValue("result[0]");
    // The value takes ownership of the whole document, so the pointer into it stays valid while
    // the value holds it.
    value.SetJSONValue(std::move(document), inside);

    // Passing true gives the inner pointer itself; an object held this way reads as empty text.
    EXPECT_EQ(value.GetJSONValue(true), inside);
    EXPECT_EQ(value.GetString(), "");

    // Passing false gives a fresh copy that the caller must delete, done here by the unique_ptr.
    std::unique_ptr<const TJSONValue> own(value.GetJSONValue(false));
    ASSERT_TRUE(own);
    EXPECT_NE(own.get(), inside);
    EXPECT_EQ(own->ToJSON(), R"({"name":"Ann"})");
    // The copy outlives the value it came from.
    value.SetNull();
    EXPECT_EQ(FindValue(own.get(), "name")->Value(), "Ann");
}

TEST(DBXValueTest, JSONNullOrNoValueReadsAsNull)
{
    TDBXWritableValue value;
    auto document = ParseJSONValue("[null]");
    // The path "[0]" indexes the top-level array directly, picking out its JSON null.
    const TJSONValue* inside = document->FindValue("[0]");
    value.SetJSONValue(std::move(document), inside);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.GetJSONValue(), nullptr);
    EXPECT_EQ(value.GetJSONValue(false), nullptr);

    // Null for both the document and the inner value also reads as null.
    value.SetJSONValue(nullptr, nullptr);
    EXPECT_TRUE(value.IsNull());
}

TEST(DBXValueTest, TextAndIntegerReadAsJSON)
{
    TDBXWritableValue value;
    value.SetWideString("Ann");
    // Text reads back as a JSON string, and an integer reads back as a JSON number.
    EXPECT_EQ(value.GetJSONValue()->ToJSON(), "\"Ann\"");
    value.SetInt32(7);
    EXPECT_EQ(value.GetJSONValue()->ToJSON(), "7");
}

} // namespace
