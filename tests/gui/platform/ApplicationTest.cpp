/*
 * Checks that an exception thrown while an object handles a posted event reaches the message hook
 * as exactly one message captioned Error with the exception's text, and that event delivery
 * returns normally.
 */
#include "gui/Application.h"
#include "gui/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
std::vector<sonorith::MessageRecord> g_messages;

class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("the sound folder vanished");
        return QObject::event(e);
    }
};
} // namespace

TEST(Application, ExceptionInAHandlerIsShownCaptionedErrorAndTheProgramGoesOn)
{
    sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool*) {
        g_messages.push_back(m);
        return true;
    });
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&target);
    // Cleared before the assertions, so a failing assertion cannot leave the hook installed.
    sonorith::SetMessageHook(nullptr);

    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].caption, "Error");
    EXPECT_EQ(g_messages[0].text, "the sound folder vanished");
}
