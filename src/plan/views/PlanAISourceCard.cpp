/*
 * Collects the input for an AI import, a text and a file, and starts the reading. Edits go
 * straight to the model, which holds the state; sync() brings the file, the busy notice and the
 * button back from it. The page calls sync() after each model change that does not rebuild the
 * card.
 */
#include "plan/views/PlanAISourceCard.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBTextEditor.h"
#include "plan/PlanAIModel.h"
#include "plan/PlanImportFormat.h"
#include "plan/views/PlanAIDropRow.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString PlanAISourceCard::quotaLine(const PlanAIInfo &info)
{
    // A limit that is missing or below 1 counts as no limit, so no count is shown. With a limit of
    // 30 and no number used, the line starts at "0 of 30".
    if (!info.limit || *info.limit < 1)
        return info.provider.value_or(QString());
    QString line = planFill("%d of %d AI imports used this month",
                            {QString::number(info.used.value_or(0)), QString::number(*info.limit)});
    if (info.provider)
        line += QStringLiteral(" · ") + *info.provider;
    return line;
}

PlanAISourceCard::PlanAISourceCard(PlanAIModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 12);
    QPointer<PlanAIModel> guard = &model;

    m_text = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, PlanImportKit::scaled(160),
                              PlanImportKit::scaled(360));
    m_text->setObjectName(QStringLiteral("sourceText"));
    m_text->editor()->setAccessibleName(L10n::t("Text to read"));
    // Filled before the signal is connected, so that restoring the model's text in a rebuilt card
    // is not reported back as an edit.
    m_text->setText(model.text());
    connect(m_text, &RBTextEditor::textChanged, this, [this](const QString &text) { m_model.setText(text); });
    column->addWidget(m_text);

    m_drop = new PlanAIDropRow;
    m_drop->setObjectName(QStringLiteral("sourceFile"));
    // The row does not show a picked file by itself: the path goes to the model, and sync() hands
    // it back to the row. Removing a file takes the same way with an empty value.
    connect(m_drop, &PlanAIDropRow::picked, this, [this](const QString &path) { m_model.setFile(path); });
    connect(m_drop, &PlanAIDropRow::removed, this, [this] { m_model.setFile(std::nullopt); });
    column->addWidget(m_drop);

    auto *leading = new QWidget;
    auto *lead = RBBox::row(leading, 4);
    m_reading = new QWidget;
    auto *reading = RBBox::row(m_reading, 4);
    reading->addWidget(PlanImportKit::spinner());
    reading->addWidget(PlanImportKit::text(L10n::t("The AI is reading … this can take up to a minute."), Fs::caption(),
                                           RB::secondaryLabel()));
    lead->addWidget(m_reading);
    // The quota text is set once, when the card is built; sync() only shows or hides it.
    m_quota = planNote(model.info() ? quotaLine(*model.info()) : QString());
    m_quota->setObjectName(QStringLiteral("quota"));
    lead->addWidget(m_quota, 1);
    lead->addStretch(0);

    m_read = PlanImportKit::button(L10n::t("Read with AI"), true, QStringLiteral("sparkles"));
    m_read->setObjectName(QStringLiteral("readWithAI"));
    m_read->setToolTip(L10n::t("Paste text or add a file first"));
    connect(m_read, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->create();
    });
    column->addWidget(new RBButtonBar(leading, {m_read}));
    sync();
}

void PlanAISourceCard::sync()
{
    const bool busy = m_model.busy();
    m_reading->setVisible(busy);
    // The quota and the reading notice share one place, so just one of them shows at a time. An
    // empty quota line stays hidden even when nothing is being read.
    m_quota->setVisible(!busy && !m_quota->text().isEmpty());
    m_read->setEnabled(m_model.canRead());
    // The row is touched only when its name differs from that of the model's file, so syncs caused
    // by typing leave it alone. No file compares as an empty name, which is what the row holds
    // after it was cleared.
    if (m_drop->fileName() != (m_model.file() ? QFileInfo(*m_model.file()).fileName() : QString()))
        m_drop->setFile(m_model.file());
}
