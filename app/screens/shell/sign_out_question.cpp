// Signing out and closing the window end the counter session and with it the cart and the sales
// parked at the counter, so while either holds anything the shell asks first, with one text.
#include "screens/shell/gatekeeper.h"
#include "screens/shell/leave_question.h"
#include "pos/held_bills.h"
#include "pos/counter_session.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds and opens the confirmation sheet, naming its widgets from the prefix: "signOut" gives
// signOutQuestion, signOutCancel and signOutConfirm. The loss is read again here, so the text
// matches the session as it is now.
void MainGatekeeper::askBeforeLeaving(const QString& prefix, const QString& title, const QString& leaving,
                                      const QString& confirmText, std::function<void()> onConfirm)
{
    if (m_leaveQuestion)
        return; // one question at a time; the one shown stands
    const CounterLoss loss = CounterLoss::of(m_counterSession, m_workspace->baseCurrency);
    auto* dialog = new QWidget;
    dialog->setObjectName(prefix + QStringLiteral("Question"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 20, 24, 20);
    auto* heading = new QLabel(title, dialog);
    heading->setProperty("textStyle", "titleLarge");
    auto* text = new QLabel(loss.text(leaving), dialog);
    text->setObjectName(prefix + QStringLiteral("QuestionText"));
    text->setWordWrap(true);
    l->addWidget(heading);
    l->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), dialog);
    cancel->setObjectName(prefix + QStringLiteral("Cancel"));
    cancel->setProperty("variant", "text");
    auto* yes = new QPushButton(confirmText, dialog);
    yes->setObjectName(prefix + QStringLiteral("Confirm"));
    yes->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(MessageColors::danger().name()));
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    l->addLayout(buttons);
    ModalSheet* sheet = ModalSheet::openDialog(this, dialog, 440);
    m_leaveQuestion = sheet;
    // The buttons can fire after the sheet is gone, so they reach it only through this guarded
    // pointer.
    QPointer<ModalSheet> guard(sheet);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->done(0);
    });
    // The sheet is closed before onConfirm runs, and onConfirm runs even if the sheet is already
    // gone.
    QObject::connect(yes, &QPushButton::clicked, this, [guard, onConfirm = std::move(onConfirm)] {
        if (guard)
            guard->done(1);
        onConfirm();
    });
}

void MainGatekeeper::requestLogout()
{
    // With nothing to lose, the logout happens at once without a question.
    if (!CounterLoss::of(m_counterSession, m_workspace->baseCurrency).any()) {
        _handleLogout();
        return;
    }
    askBeforeLeaving(QStringLiteral("signOut"), tr("Sign Out?"), QStringLiteral("sign out"), tr("Sign Out"),
                     [this] { _handleLogout(); });
}

bool MainGatekeeper::requestClose()
{
    // Once the close is confirmed, or when nothing would be lost, it goes ahead.
    if (m_closeConfirmed || !CounterLoss::of(m_counterSession, m_workspace->baseCurrency).any())
        return true;
    // The shell may be destroyed before the answer comes, so the callback holds a guarded pointer.
    QPointer<MainGatekeeper> self(this);
    askBeforeLeaving(QStringLiteral("close"), tr("Close Kestrova?"), QStringLiteral("close the window"), tr("Close"),
                     [self] {
                         if (!self)
                             return;
                         self->m_closeConfirmed = true;
                         if (QWidget* w = self->window())
                             w->close(); // asks again, and this time the answer is yes
                     });
    // False refuses this close while the question is open. A yes answer closes the window again,
    // and m_closeConfirmed then lets that close through.
    return false;
}
