#include "persistence/colour_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app_error.h"
#include "support/fakes/file_system_memory.h"

namespace quillmere::persistence {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct ReadCase {
    const char* name;
    std::string content;
    std::optional<toolkit::Colour> colour;  // nullopt: the read fails
};

TEST(ColourFile, ReadsByTheTextFileIntegerRules) {
    const ReadCase cases[] = {
        {"white as written", "16777215", 16777215},
        {"pure red", "255", 255},
        {"negative", "-16777201", -16777201},
        {"explicit plus", "+42", 42},
        {"blanks, tabs and line ends before", " \t\r\n  255", 255},
        {"text after a blank is ignored", "255 and more", 255},
        {"text after a line end is ignored", "255\r\nrubbish", 255},
        {"control characters count as blanks",
         "\x01\x1F"
         "7\x02tail",
         7},
        {"empty file is black", "", 0},
        {"only blanks is black", " \r\n\t ", 0},
        {"letter directly after the number", "255a", std::nullopt},
        {"not a number", "red", std::nullopt},
        {"sign alone", "-", std::nullopt},
        {"decimal above 32 bits", "2147483648", std::nullopt},
        {"lowest 32-bit value", "-2147483648", -2147483647 - 1},
        {"hexadecimal with a dollar", "$FF", 255},
        {"hexadecimal system colour", "$8000000F", static_cast<toolkit::Colour>(0x8000000F)},
        {"hexadecimal with 0x", "0x10", 16},
        {"hexadecimal over eight digits", "$100000000", std::nullopt},
        {"decimal point", "25.5", std::nullopt},
        // Only the first 32 characters of a long number are converted.
        {"long run of zeros", std::string(32, '0') + "1", 0},
        {"byte-order mark is not a blank",
         "\xEF\xBB\xBF"
         "255",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.colour) {
            EXPECT_EQ(ParseColourFile(Bytes(c.content)), *c.colour);
        } else {
            try {
                ParseColourFile(Bytes(c.content));
                ADD_FAILURE() << "read succeeded";
            } catch (const AppError& error) {
                EXPECT_EQ(error.Message(), L"Invalid numeric input");
            }
        }
    }
}

TEST(ColourFile, SavedColourIsNoneWhenAbsentUnreadableOrDamaged) {
    enum class Shape { File, Unopenable, Folder, Absent };
    const struct {
        const char* name;
        Shape shape;
        std::string content;
        std::optional<toolkit::Colour> colour;
    } cases[] = {
        {"valid", Shape::File, "16711680", 16711680},
        {"negative", Shape::File, "-5", -5},
        {"text after the number's end is ignored", Shape::File, "255\r\nred", 255},
        {"blank-only is black", Shape::File, " \r\n\t", 0},
        {"empty is black", Shape::File, "", 0},
        {"UTF-8 byte-order mark", Shape::File,
         "\xEF\xBB\xBF"
         "255",
         std::nullopt},
        {"letters", Shape::File, "red", std::nullopt},
        {"letter right after the digits", Shape::File, "255a", std::nullopt},
        {"too large", Shape::File, "99999999999", std::nullopt},
        {"unreadable, held by another program", Shape::Unopenable, "255", std::nullopt},
        {"a folder of that name", Shape::Folder, "", std::nullopt},
        {"absent", Shape::Absent, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryFileSystem files;
        files.SetCurrentDirectory(L"D:\\Run");
        files.AddTextFile(L"C:\\Quillmere\\Color", "255");  // another folder's file is not read
        if (c.shape == Shape::File || c.shape == Shape::Unopenable) files.AddTextFile(L"Color", c.content);
        if (c.shape == Shape::Unopenable) files.MakeFileUnopenable(L"Color");
        if (c.shape == Shape::Folder) files.AddDirectory(L"Color");

        EXPECT_EQ(ReadSavedColour(files), c.colour);
        if (c.shape != Shape::Folder && c.shape != Shape::Absent) {
            EXPECT_EQ(files.FileText(L"Color"), c.content) << "left as it was";
        }
    }
}

TEST(ColourFile, WritesSignedDecimalDigitsOnly) {
    EXPECT_EQ(FormatColourFile(16777215), Bytes("16777215"));
    EXPECT_EQ(FormatColourFile(255), Bytes("255"));
    EXPECT_EQ(FormatColourFile(0), Bytes("0"));
    EXPECT_EQ(FormatColourFile(-5), Bytes("-5"));
}

TEST(ColourFile, WhatIsWrittenReadsBack) {
    for (const toolkit::Colour colour : {0, 1, 255, 0x00FF00, 0xFFFFFF, -2147483647 - 1}) {
        EXPECT_EQ(ParseColourFile(FormatColourFile(colour)), colour);
    }
}

}  // namespace
}  // namespace quillmere::persistence
