/*
 * Checks that the scripted prompt service answers message boxes from its queue in order and
 * records every request. It also checks that a Result holds either a value or an Error whose
 * context and detail format as expected.
 */
#include "platform/system/prompt.h"
#include "platform/system/result.h"
#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

TEST(Prompt, ScriptedAnswersComeBackInOrderAndRequestsAreKept)
{
    testsupport::ScriptedPrompts script;
    script.answer(sys::PromptButton::Ignore);
    script.answer(sys::PromptButton::Abort);
    // Both queued answers are among the buttons offered, Abort|Ignore (16|64).
    const auto buttons = sys::PromptButton::Abort | sys::PromptButton::Ignore;
    EXPECT_EQ(sys::showMessage(sys::PromptKind::Error, "t", "first", buttons), sys::PromptButton::Ignore);
    EXPECT_EQ(sys::showMessage(sys::PromptKind::Error, "t", "second", buttons), sys::PromptButton::Abort);
    // With no queued answer the default button is taken.
    EXPECT_EQ(sys::showMessage(sys::PromptKind::Question, "t", "third",
                               sys::PromptButton::Yes | sys::PromptButton::No, sys::PromptButton::No),
              sys::PromptButton::No);
    // All three requests are recorded, including the third, which had no queued answer.
    ASSERT_EQ(script.messages().size(), 3);
    EXPECT_EQ(script.messages()[1].text, "second");
}

TEST(Result, CarriesValueOrErrorWithContext)
{
    sys::Result<int> good(7);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 7);
    sys::Result<int> bad(sys::makeError(sys::ErrorCode::BadFormat, "line 3: no value", "a.ini"));
    ASSERT_FALSE(bad.ok());
    // withContext puts "reading settings: " before the message; toString adds the detail in
    // parentheses because it is not empty.
    EXPECT_EQ(bad.error().withContext("reading settings").message, "reading settings: line 3: no value");
    EXPECT_EQ(bad.error().toString(), "line 3: no value (a.ini)");
}
