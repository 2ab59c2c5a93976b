/*
 * Lays out the frame around a travel record: an optional toolbar above a scroll area whose column
 * starts with the page header. The constructor builds all of it once, and the owner then calls
 * add() for each block in reading order. What may be changed is settled at construction by canEdit
 * and the delete path, so other rights need a new page.
 */
#include "travel/views/TravelDetailPage.h"

#include "design/Ask.h"
#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "travel/TravelModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

TravelDetailPage::TravelDetailPage(AppStore &store, const QString &title, const std::optional<QString> &subtitle, bool canEdit,
                                   const std::optional<QString> &deletePath, const QString &deleteQuestion,
                                   std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent), m_store(store), m_title(title), m_deletePath(deletePath), m_deleteQuestion(deleteQuestion)
{
    rbCanvas(this);
    auto *outer = RBBox::column(this, 0);
    // Without the right to edit, the whole toolbar is left out, Ctrl+E with it, and editButton()
    // and deleteButton() return null.
    if (canEdit) {
        auto *toolbar = new QHBoxLayout;
        toolbar->setContentsMargins(24, 8, 24, 0);
        toolbar->setSpacing(8);
        toolbar->addStretch();
        m_edit = new QPushButton(RBSymbol::icon(QStringLiteral("pencil")), L10n::t("Edit"));
        RBSecondaryButtonStyle::shared()->apply(m_edit);
        m_edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        m_edit->setToolTip(Shortcuts::help(L10n::t("Edit"), QKeySequence(Qt::CTRL | Qt::Key_E)));
        // onEdit is called without a check, so a page made with canEdit needs a real function: an
        // empty std::function throws when called.
        connect(m_edit, &QPushButton::clicked, this, [onEdit] { onEdit(); });
        toolbar->addWidget(m_edit);
        // Delete needs both the edit right and a path; a caller without a path gets Edit alone.
        if (deletePath) {
            m_delete = new QPushButton(RBSymbol::icon(QStringLiteral("trash")), L10n::t("Delete"));
            RBSecondaryButtonStyle::shared()->apply(m_delete);
            RBButtonStyle::setRole(m_delete, RBButtonStyle::Role::Destructive);
            m_delete->setToolTip(L10n::t("Delete"));
            connect(m_delete, &QPushButton::clicked, this, &TravelDetailPage::confirmDelete);
            toolbar->addWidget(m_delete);
        }
        outer->addLayout(toolbar);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(scroll->viewport());
    auto *inner = new QWidget;
    m_column = RBBox::column(inner, 16, {24, 24, 24, 24});
    m_column->addWidget(new RBPageHeader(title, subtitle));
    // This stretch must stay the last item, as it holds the blocks at the top of a tall window and
    // add() counts on it.
    m_column->addStretch(1);
    scroll->setWidget(new RBReadableColumn(inner));
    outer->addWidget(scroll, 1);
}

void TravelDetailPage::add(QWidget *block)
{
    // Inserts just before the closing stretch. With only header and stretch the count is 2, so the
    // first block goes to index 1, the next to index 2, and blocks keep the order of the calls.
    if (block)
        m_column->insertWidget(m_column->count() - 1, block);
}

void TravelDetailPage::confirmDelete()
{
    if (!m_deletePath)
        return;
    // The page is rebuilt at every refresh: the question holds the path and asks the model.
    AppStore *store = &m_store;
    Ask::destructive(this, m_deleteQuestion, QString(), L10n::t("Delete"), &TravelModel::shared(),
                     [store, path = *m_deletePath] { TravelModel::shared().remove(*store, path); });
}
