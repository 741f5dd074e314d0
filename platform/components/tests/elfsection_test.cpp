// Reading a named section from ELF files as data: our own test program, small images made
// here, and broken headers that point outside the file.
#include "platform/components/elfsection.h"
#include "platform/components/formresourceblob.h"
#include "platform/components/formresources.h"
#include "testsupport/elfimage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>

using namespace components;

namespace {

using testsupport::elfImage;

// Copies the first sizeof(Elf64_Ehdr) bytes, which is 64 for a 64-bit header, into a struct with
// memcpy, so the byte array's alignment does not matter; the image must be at least that long.
Elf64_Ehdr headerOf(const QByteArray &image)
{
    Elf64_Ehdr eh;
    std::memcpy(&eh, image.constData(), sizeof eh);
    return eh;
}

// Takes the image by value, so the caller's image stays as it was and only the returned copy
// carries eh.
QByteArray withHeader(QByteArray image, const Elf64_Ehdr &eh)
{
    std::memcpy(image.data(), &eh, sizeof eh);
    return image;
}

// The section header i of a 64-bit image, changed by edit.
template <typename Edit>
QByteArray withSection(QByteArray image, int i, Edit edit)
{
    const Elf64_Ehdr eh = headerOf(image);
    Elf64_Shdr sh;
    // The table starts e_shoff bytes in and each entry takes sizeof(Elf64_Shdr) bytes. Nothing
    // checks the bounds, so i must name a header that lies inside the image.
    char *at = image.data() + eh.e_shoff + i * sizeof(Elf64_Shdr);
    std::memcpy(&sh, at, sizeof sh);
    edit(sh);
    std::memcpy(at, &sh, sizeof sh);
    return image;
}

// The resource section's content; a successful read must give back exactly these bytes.
const QByteArray payload = "PZRS-payload";

QByteArray goodImage()
{
    // The broken rows below edit section headers 2 and 3 by index, so the order of the sections
    // given here decides what those rows break.
    return elfImage({{".text", QByteArray(16, '\x90')}, {resourceSectionName, payload}});
}

} // namespace

TEST(ElfSection, FindsTheNamedSectionOfAnImage)
{
    // A well-formed image with the named section yields that section's bytes.
    auto found = elfSection(goodImage(), resourceSectionName);
    ASSERT_TRUE(found.ok()) << qPrintable(found.error().toString());
    EXPECT_EQ(*found, payload);
    // A name that is only a prefix of a section's name is another section.
    auto prefix = elfSection(goodImage(), "pranzel");
    ASSERT_TRUE(prefix.ok());
    EXPECT_TRUE(prefix->isEmpty());
    // An image without the named section is not an error. It reads as ok with empty bytes, so a
    // missing section and an empty one look the same to a caller.
    auto none = elfSection(elfImage({{".text", "x"}}), resourceSectionName);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
}

TEST(ElfSection, OurOwnProgramHoldsTheFormsItRunsWith)
{
    // Reads the running test program back from disk. Its resource section must decode to the same
    // entries, in the same order, as embeddedResources() holds in memory.
    auto section = elfSectionOfFile(QCoreApplication::applicationFilePath(), resourceSectionName);
    ASSERT_TRUE(section.ok()) << qPrintable(section.error().toString());
    auto entries = readResourceSection(*section);
    ASSERT_TRUE(entries.ok()) << qPrintable(entries.error().toString());
    const std::vector<ResourceEntry> &inMemory = embeddedResources();
    // Without this check, two empty lists would pass the comparison below.
    ASSERT_FALSE(inMemory.empty());
    ASSERT_EQ(entries->size(), inMemory.size());
    for (size_t i = 0; i < inMemory.size(); ++i) {
        EXPECT_EQ((*entries)[i].name, inMemory[i].name);
        EXPECT_EQ((*entries)[i].data, inMemory[i].data);
    }
}

TEST(ElfSection, FilesThatAreNoProgramsFailClearly)
{
    // Each file is made inside a temporary folder, which goes away with dir.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text, no program");
    }
    auto notElf = elfSectionOfFile(text, resourceSectionName);
    ASSERT_FALSE(notElf.ok());
    EXPECT_EQ(notElf.error().code, sys::ErrorCode::BadFormat);
    // The detail carries the path, so the message shows which file was refused.
    EXPECT_TRUE(notElf.error().detail.contains(text));
    auto missing = elfSectionOfFile(dir.filePath(QStringLiteral("none.so")), resourceSectionName);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, sys::ErrorCode::NotFound);
    // A folder reports NotFound, like a missing file, and not BadFormat.
    auto folder = elfSectionOfFile(dir.path(), resourceSectionName);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().code, sys::ErrorCode::NotFound);
}

// name becomes the gtest parameter name through the lambda that ends the instantiation.
struct BrokenImage {
    const char *name;
    QByteArray image;
};

class ElfSectionBroken : public ::testing::TestWithParam<BrokenImage> {};

TEST_P(ElfSectionBroken, IsRefusedWithoutReadingOutsideTheFile)
{
    // Every row must fail with BadFormat and a non-empty detail.
    auto read = elfSection(GetParam().image, resourceSectionName);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, sys::ErrorCode::BadFormat);
    EXPECT_FALSE(read.error().detail.isEmpty());
}

// Worked cases: HeaderCut keeps 40 of the header's 64 bytes; TableOffsetWraps and SectionSizeWraps
// set values near 2^64, so an offset plus a size wraps past zero if added unchecked;
// CountBeyondEnd asks for 0xFFF0 headers of 64 bytes each, about 4 MB, from a small image;
// WrongHeaderSize declares 12 bytes per header instead of 64.
INSTANTIATE_TEST_SUITE_P(
    Headers, ElfSectionBroken,
    ::testing::Values(
        BrokenImage{"Empty", QByteArray()},
        BrokenImage{"NoSignature", QByteArray("MZ\x90\0 a foreign program file", 26)},
        BrokenImage{"HeaderCut", goodImage().left(40)},
        BrokenImage{"BigEndian", [] { QByteArray i = goodImage(); i[EI_DATA] = ELFDATA2MSB; return i; }()},
        BrokenImage{"UnknownClass", [] { QByteArray i = goodImage(); i[EI_CLASS] = 7; return i; }()},
        BrokenImage{"TableBeyondEnd", [] { auto eh = headerOf(goodImage()); eh.e_shoff = 1u << 30; return withHeader(goodImage(), eh); }()},
        BrokenImage{"TableOffsetWraps", [] { auto eh = headerOf(goodImage()); eh.e_shoff = ~0ull - 8; return withHeader(goodImage(), eh); }()},
        BrokenImage{"CountBeyondEnd", [] { auto eh = headerOf(goodImage()); eh.e_shnum = 0xFFF0; return withHeader(goodImage(), eh); }()},
        BrokenImage{"NamesIndexOutOfTable", [] { auto eh = headerOf(goodImage()); eh.e_shstrndx = 40; return withHeader(goodImage(), eh); }()},
        BrokenImage{"WrongHeaderSize", [] { auto eh = headerOf(goodImage()); eh.e_shentsize = 12; return withHeader(goodImage(), eh); }()},
        BrokenImage{"NamesOutsideFile", withSection(goodImage(), 3, [](Elf64_Shdr &sh) { sh.sh_size = 1u << 30; })},
        BrokenImage{"SectionOutsideFile", withSection(goodImage(), 2, [](Elf64_Shdr &sh) { sh.sh_offset = ~0ull - 2; })},
        BrokenImage{"SectionSizeWraps", withSection(goodImage(), 2, [](Elf64_Shdr &sh) { sh.sh_size = ~0ull; })}),
    [](const ::testing::TestParamInfo<BrokenImage> &row) { return std::string(row.param.name); });

// Tries every prefix of a good image, from 0 bytes up to one byte short. A cut may leave all the
// needed bytes, so a read may succeed, but then it must give nothing or the whole payload, never a
// part of it.
TEST(ElfSection, EveryCutOfAnImageFailsOrFindsWholeBytes)
{
    const QByteArray image = goodImage();
    for (qsizetype n = 0; n < image.size(); ++n) {
        // The view borrows image's buffer for the first n bytes without copying, so image must
        // outlive it.
        auto read = elfSection(QByteArrayView(image.constData(), n), resourceSectionName);
        if (read.ok())
            EXPECT_TRUE(read->isEmpty() || *read == payload) << "cut at " << n;
        else
            EXPECT_EQ(read.error().code, sys::ErrorCode::BadFormat) << "cut at " << n;
    }
}
