/*
 * Builds the scrolling page of one notification in a single pass in the constructor, from top to
 * bottom. The page keeps its own copy of the item, and the open and read buttons take their
 * target, id and read mark from that copy when clicked. Optional texts and buttons are made only
 * when the item, or the caller for the read button, calls for them. The actions themselves are
 * left to the navigation, the model and the store, so the store must outlive the page.
 */
#include "comms/views/CommsItemDetail.h"

#include "comms/CommsItemActions.h"
#include "design/CommsLook.h"
#include "comms/CommsModel.h"
#include "comms/CommsNavigation.h"
#include "comms/views/CommsDetailKicker.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBFlowLayout.h"
#include "design/RB.h"
#include "design/RBIconLabel.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CommsItemDetail::CommsItemDetail(AppStore &store, const CommsItem &item, bool showReadToggle, QWidget *parent)
    : QScrollArea(parent), m_store(store), m_item(item)
{
    setObjectName(QStringLiteral("commsItemDetail"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new CommsDetailKicker(item.kind, item.created, content));

    m_title = RBWidgets::textLabel(item.displayTitle(), true, content);
    CommsLook::font(m_title, &Fs::title2);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_title);
    // Missing and empty bodies are treated alike: no label is added, so no blank gap stands
    // between title and facts.
    if (item.body && !item.body->isEmpty()) {
        auto *body = RBWidgets::textLabel(*item.body, true, content);
        CommsLook::font(body, &Fs::body);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(body);
    }

    auto *facts = new QVBoxLayout;
    facts->setSpacing(5);
    const QString tour = item.tourLine();
    if (!tour.isEmpty())
        facts->addWidget(new RBIconLabel(tour, QStringLiteral("music.mic"), std::nullopt, content));
    if (item.sender && !item.sender->isEmpty())
        facts->addWidget(new RBIconLabel(*item.sender, QStringLiteral("person"), std::nullopt, content));
    column->addLayout(facts);

    // The buttons go onto a second line where the column is narrow (German texts, the
    // smallest window) rather than push the page wider than its view.
    auto *buttonRow = new QWidget(content);
    auto *buttons = new RBFlowLayout(8, 8, buttonRow);
    buttons->setContentsMargins(0, 4, 0, 0);
    QPointer<CommsItemDetail> self = this;
    // Without a title for the action there is no button, and openButton() stays null; callers have
    // to check for that, as with the other two buttons.
    if (const auto title = CommsItemActions::openTitle(item)) {
        m_open = new QPushButton(RBSymbol::icon(QStringLiteral("arrow.right")), RBText::literal(*title), buttonRow);
        RBPrimaryButtonStyle::shared()->apply(m_open);
        m_open->setDefault(true);
        connect(m_open, &QPushButton::clicked, this, [this] { CommsNavigation::open(m_store, m_item.target); });
        buttons->addWidget(m_open);
    }
    if (showReadToggle) {
        // The label names the state a click leads to: a read item offers "Mark as unread" and the
        // click asks for read = false.
        m_read = new QPushButton(L10n::t(item.read ? "Mark as unread" : "Mark as read"), buttonRow);
        RBSecondaryButtonStyle::shared()->apply(m_read);
        connect(m_read, &QPushButton::clicked, this, [this] {
            CommsModel::shared().setRead(m_store, {m_item.id}, !m_item.read);
        });
        buttons->addWidget(m_read);
    }
    if (const auto path = CommsItemActions::webPath(item)) {
        m_browser = new QPushButton(RBSymbol::icon(QStringLiteral("safari")), L10n::t("Open in browser"), buttonRow);
        RBSecondaryButtonStyle::shared()->apply(m_browser);
        // Copied out because path ends with this if block, while the click handler needs the text
        // for as long as the button exists.
        const QString web = *path;
        connect(m_browser, &QPushButton::clicked, this, [this, web] { m_store.openWeb(web); });
        buttons->addWidget(m_browser);
    }
    column->addWidget(buttonRow);
    // Takes up spare height, so a short notification stays at the top instead of spreading over
    // the view.
    column->addStretch(1);
    // Comes after the layout is in place: a scroll area does not show contents whose layout is
    // added after setWidget. The scroll area also takes ownership of the widget here.
    setWidget(new RBReadableColumn(content));
    rbCanvas(this);
}
