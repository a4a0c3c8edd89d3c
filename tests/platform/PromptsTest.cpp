#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

namespace {

class ThrowingForm : public TForm {
public:
    void FormKeyDown(int key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F2) throw Exception("Something went wrong");
    }
    void FormCloseQuery(bool& canClose) override
    {
        if (refuse) throw Exception("Cannot close now");
        canClose = true;
    }
    bool refuse = false;
};

TEST(ApplicationErrorReport, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    ScriptedPrompts prompts;
    ThrowingForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_F2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Something went wrong");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);

    // An error in the close query keeps the window open.
    form.refuse = true;
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompts.messages.size(), 2u);
    form.refuse = false;
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST(TFormShowModal, ReturnsTheResultThatClosedIt)
{
    TForm form;
    for (int result : {int(mrOk), int(mrYes), int(mrNo)}) {
        QTimer::singleShot(0, &form, [&] { form.SetModalResult(result); });
        EXPECT_EQ(form.ShowModal(), result);
        EXPECT_FALSE(form.isVisible());
    }
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ScriptedPrompts, AnswersFromItsQueueThenWithTheDefault)
{
    ScriptedPrompts prompts;
    prompts.answers = {mrCancel};
    const MessageRequest question{"c", "t", mbYes | mbNo | mbCancel, mbNo, MessageKind::Warning};
    EXPECT_EQ(Prompts::Current().Message(question), mrCancel);
    EXPECT_EQ(Prompts::Current().Message(question), mrNo);
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_FALSE(Prompts::Current().FileDialog({}).has_value());
}

}  // namespace
