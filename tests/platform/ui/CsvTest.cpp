/*
 * Checks ParseCsv through two tables of cases, one for text it accepts and one for text it
 * rejects. Accepted text must give the expected fields and the line on which each record starts,
 * counted from 1. Rejected text must raise a FormatError whose whole message matches, including
 * the source name handed to the parser.
 */
#include "platform/ui/Csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"

namespace toolkit {
namespace {

using Fields = std::vector<std::string>;

TEST(Csv, ReadsRecordsWithRfc4180Quoting) {
    const struct {
        const char* what;
        std::string text;
        std::vector<Fields> fields;
        std::vector<int> lines;
    } cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"empty fields", ",\na,,\n", {{"", ""}, {"a", "", ""}}, {1, 2}},
        {"comma in quotes", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
        {"line breaks in quotes",
         "\"one\ntwo\",x\r\n\"three\r\nfour\",y\nz,w\n",
         {{"one\ntwo", "x"}, {"three\nfour", "y"}, {"z", "w"}},
         {1, 3, 5}},
        {"empty lines skipped", "\na,b\n\n\r\nc,d\n\n", {{"a", "b"}, {"c", "d"}}, {2, 5}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}, {1}},
        {"quote inside a plain field", "5\" screen,x\n", {{"5\" screen", "x"}}, {1}},
        {"byte order mark dropped", "\xEF\xBB\xBFKEY,RU\n", {{"KEY", "RU"}}, {1}},
        {"UTF-8 kept", "Ключ,Вперёд ⚔ 𐍈\n", {{"Ключ", "Вперёд ⚔ 𐍈"}}, {1}},
        {"nothing", "", {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<CsvRecord> records = ParseCsv(c.text, "test.csv");
        std::vector<Fields> fields;
        std::vector<int> lines;
        for (const CsvRecord& record : records) {
            fields.push_back(record.fields);
            lines.push_back(record.line);
        }
        EXPECT_EQ(fields, c.fields) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(Csv, BadTextIsAFormatErrorNamingTheSourceAndLine) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"a,b\nc,\"open\n\nstill open", "texts.csv:2: a quoted field is not closed"},
        {"a,\"b\"c\n", "texts.csv:1: text after the closing quote of a field"},
        {"a,b\n\"x\ny\"z,w\n", "texts.csv:3: text after the closing quote of a field"},
        {"a,b\nc,\xD0\n", "texts.csv:2: the text is not UTF-8"},
        {"a,b\n\nc,\xC0\xAF\n", "texts.csv:3: the text is not UTF-8"},
        {"\xED\xA0\x80", "texts.csv:1: the text is not UTF-8"},
        {"\xF4\x90\x80\x80", "texts.csv:1: the text is not UTF-8"},
        {"\xFF", "texts.csv:1: the text is not UTF-8"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { ParseCsv(c.text, "texts.csv"); },
                    ::testing::ThrowsMessage<engine::FormatError>(::testing::StrEq(c.message)));
    }
}

}  // namespace
}  // namespace toolkit
