// The record-size table and its comparison with the support library.
#include "report/base/memcheck.h"

#include "platform/corlith/corlith_job.h"

#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// Support-library sizes equal to the expected ones but for the kinds given.
MemCheckSource sizesWith(std::map<std::int32_t, std::int32_t> changed)
{
    // Each kind reports PSizeOfMEM unless overridden. Names read "KIND<n>", which is how the
    // expected messages below are built.
    return MemCheckSource{
        [changed](std::int32_t kind) {
            auto it = changed.find(kind);
            return it != changed.end() ? it->second : PSizeOfMEM(kind);
        },
        [](std::int32_t kind) { return QStringLiteral("KIND%1").arg(kind); },
    };
}

struct SizeCase {
    std::int32_t kind, size;
};

class ExpectedSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ExpectedSizes, TableGivesTheSize)
{
    EXPECT_EQ(PSizeOfMEM(GetParam().kind), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpectedSizes,
                         ::testing::Values(SizeCase{1, 144}, SizeCase{2, 912}, SizeCase{8, 60},
                                           SizeCase{12, 32}, SizeCase{42, 32}, SizeCase{19, 148},
                                           SizeCase{20, 148}, SizeCase{23, 608}, SizeCase{49, 24},
                                           SizeCase{9, 0}, SizeCase{11, 0}, SizeCase{13, 0},
                                           SizeCase{50, 0}, SizeCase{61, 0}, SizeCase{0, 0},
                                           SizeCase{62, 0}, SizeCase{-1, 0}));

TEST(RecordSizeCheck, IgnoreThenAbortAnswersTheSecondKind)
{
    testsupport::ScriptedPrompts prompts;
    prompts.answer(sys::PromptButton::Ignore);
    prompts.answer(sys::PromptButton::Abort);
    // The first mismatch, kind 3, is ignored. The second, kind 19, is aborted, so 19 is returned
    // and kind 44 is never asked about.
    EXPECT_EQ(CompareRecordSizes(sizesWith({{3, 460}, {19, 140}, {44, 1}}), true), 19);
    ASSERT_EQ(prompts.messages().size(), 2);
    const sys::PromptRequest &first = prompts.messages().at(0);
    // The message carries the kind, its name, P (the table size, 456 for kind 3) and C (the
    // support library's size).
    EXPECT_EQ(first.text, QStringLiteral("Internal Memory Error:3:KIND3 [P:456 <--> C:460]"));
    EXPECT_EQ(first.kind, sys::PromptKind::Error);
    EXPECT_EQ(first.buttons, sys::PromptButton::Abort | sys::PromptButton::Ignore);
    EXPECT_EQ(prompts.messages().at(1).text, QStringLiteral("Internal Memory Error:19:KIND19 [P:148 <--> C:140]"));
}

TEST(RecordSizeCheck, IgnoringEveryMismatchAnswersZero)
{
    testsupport::ScriptedPrompts prompts;
    prompts.answer(sys::PromptButton::Ignore);
    prompts.answer(sys::PromptButton::Ignore);
    // A larger support-library record is a mismatch too.
    EXPECT_EQ(CompareRecordSizes(sizesWith({{2, 1000}, {49, 28}}), true), 0);
    EXPECT_EQ(prompts.messages().size(), 2);
}

TEST(RecordSizeCheck, KindsWithoutExpectedSizeAreNeverCompared)
{
    testsupport::ScriptedPrompts prompts;
    std::map<std::int32_t, std::int32_t> wild{{9, 1}, {11, 2}, {13, 3}};
    for (std::int32_t kind = 50; kind <= 61; ++kind)
        wild[kind] = 7777;
    // Kinds 9, 11, 13 and 50 to 61 report wild sizes but expect 0, so no prompt appears.
    EXPECT_EQ(CompareRecordSizes(sizesWith(wild), true), 0);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST(RecordSizeCheck, WithoutAskingOnlyLogs)
{
    testsupport::ScriptedPrompts prompts;
    // With asking off, a mismatch raises no prompt and the result is 0.
    EXPECT_EQ(CompareRecordSizes(sizesWith({{5, 1}}), false), 0);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST(RecordSizeCheck, StartUpAsksAboutTheSupportLibrarysSizes)
{
    testsupport::ScriptedPrompts prompts;
    prompts.answer(sys::PromptButton::Abort);
    // The override makes the support library report 400 for kind 4. Resetting it with -1 before
    // any assertion keeps later tests matching even if this one fails.
    CorlithSetReportedSize(4, 400);
    const std::int32_t kind = StartUpMemCheck();
    CorlithSetReportedSize(4, -1);
    EXPECT_EQ(kind, 4);
    ASSERT_EQ(prompts.messages().size(), 1);
    // The name "LAYOUT" here comes from the real name source, not from sizesWith.
    EXPECT_EQ(prompts.messages().at(0).text, QStringLiteral("Internal Memory Error:4:LAYOUT [P:396 <--> C:400]"));
}

TEST(RecordSizeCheck, TheSupportLibraryMatches)
{
    testsupport::ScriptedPrompts prompts;
    EXPECT_EQ(StartUpMemCheck(), 0);
    EXPECT_EQ(CheckSizeOfMEM(), 0);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
