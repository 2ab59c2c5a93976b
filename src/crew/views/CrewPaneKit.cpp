/*
 * Builds the small widgets the crew panes are put together from and ties a pane's drawing to the
 * crew model. Most builders return a widget without a parent, which the caller owns until it goes
 * into a layout; paneIn instead creates its pane as a child of the owner. followCrew draws a pane
 * once and then again on the model's signal, for as long as the pane lives.
 */
#include "crew/views/CrewPaneKit.h"

#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBDivider.h"
#include "design/RBFitLabel.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CrewPaneKit {


QPushButton *secondary(const QString &title, const QString &symbol)
{
    const QString text = RBText::literal(title);
    auto *button = symbol.isEmpty() ? new QPushButton(text) : new QPushButton(RBSymbol::icon(symbol), text);
    RBSecondaryButtonStyle::shared()->apply(button);
    return button;
}

QPushButton *plainButton(const QString &title)
{
    auto *button = new QPushButton(RBText::literal(title));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame *divider()
{
    return new RBDivider;
}

QWidget *vbox(const QList<QWidget *> &parts, int spacing)
{
    auto *w = new QWidget;
    auto *c = RBBox::column(w, spacing);
    for (QWidget *part : parts)
        c->addWidget(part);
    return w;
}

CrewPane *paneIn(QWidget *owner)
{
    auto *outer = RBBox::column(owner);
    auto *pane = new CrewPane(owner);
    outer->addWidget(pane);
    return pane;
}

// Only a reference to `drawn` is kept, so it must live as long as `pane`, as a member of the pane
// does. With `drawn` at 4, a signal at revision 4 draws nothing; one at 5 calls `rebuild`, which
// must store 5, or every later signal would redraw as well.
void followCrew(QWidget *pane, const quint64 &drawn, std::function<void()> rebuild)
{
    QObject::connect(&CrewModel::shared(), &CrewModel::changed, pane, [&drawn, rebuild] {
        if (CrewModel::shared().revision() != drawn)
            rebuild();
    });
    // Runs before followCrew returns, so whatever `rebuild` uses must be set up before the call.
    rebuild();
}

QWidget *editDeleteButtons(std::function<void()> onEdit, std::function<void()> onDelete)
{
    auto *w = new QWidget;
    auto *line = RBBox::row(w, 12);
    QPushButton *edit = plainButton(L10n::t("Edit"));
    edit->setFont(Fs::callout());
    QObject::connect(edit, &QPushButton::clicked, edit, onEdit);
    line->addWidget(edit);
    if (onDelete) {
        QPushButton *del = plainButton(L10n::t("Delete…"));
        del->setFont(Fs::callout());
        RBWidgets::setForeground(del, RB::danger());
        QObject::connect(del, &QPushButton::clicked, del, onDelete);
        line->addWidget(del);
    }
    // A fixed width holds the buttons at their size hint, so spare room in a row goes to the
    // widgets beside them.
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return w;
}

QWidget *nameLine(const QString &name, const QFont &font)
{
    auto *line = new RBFitLabel(name);
    line->setMinimumScale(1.0);
    line->setFont(font);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return line;
}

QWidget *namesLine(const QString &text, const QFont &font, bool secondary)
{
    QLabel *line = DayUi::label(text, font, secondary ? DayUi::Tone::Secondary : DayUi::Tone::Primary, true);
    // A new QSizePolicy has height-for-width off. Without setting it again, the layout would not
    // ask how tall the wrapped text gets at the row's real width.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    line->setSizePolicy(policy);
    return line;
}

QWidget *avatarRow(QWidget *avatar, QWidget *texts, QWidget *trailing)
{
    auto *w = new QWidget;
    auto *line = RBBox::row(w, 12);
    line->addWidget(avatar, 0, Qt::AlignTop);
    line->addWidget(texts, 1);
    if (trailing)
        line->addWidget(trailing, 0, Qt::AlignTop);
    return w;
}

} // namespace CrewPaneKit
