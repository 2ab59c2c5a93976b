#include "admin/views/AdminLoadFailed.h"

#include "admin/AdminModel.h"
#include "core/L10n.h"
#include "design/RBInlineMessage.h"
#include "design/RBSecondaryButtonStyle.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

AdminLoadFailed::AdminLoadFailed(std::function<void()> retry, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadFailed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    m_message = new RBInlineMessage(L10n::t("Could not load."), RBTone::Danger);
    column->addWidget(m_message);
    m_retry = new QPushButton(L10n::t("Try again"));
    m_retry->setObjectName(QStringLiteral("tryAgain"));
    RBSecondaryButtonStyle::shared()->apply(m_retry);
    connect(m_retry, &QPushButton::clicked, this, [retry] { retry(); });
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    column->addStretch(1);
}

void AdminLoadFailed::setMessage(const QString &message)
{
    m_message->setText(message);
}

void AdminLoadFailed::showIn(QStackedLayout *stack, const QString &read, QWidget *otherwise)
{
    const auto failure = AdminModel::shared().failure(read);
    setMessage(failure.value_or(QString()));
    stack->setCurrentWidget(failure ? static_cast<QWidget *>(this) : otherwise);
}

QString AdminLoadFailed::message() const
{
    return m_message->textLabel()->text();
}
