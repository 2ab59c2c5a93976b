/*
 * Supplies the widgets the merch pages are put together from, and tells the user how an item's
 * deletion ended. The free functions hand back widgets without a parent, so the caller places them
 * in a layout that takes them over; the heads of merchColHeads are the exception and belong to the
 * row they are made in. merchTable is the sum of the smaller parts: merchGrid for the spacing,
 * merchColHead for each title and merchGridDivider for the line below.
 */
#include "merch/views/MerchBlocks.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBIconLabel.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include "merch/MerchModel.h"
#include "merch/MerchRights.h"

#include <QtCore/QJsonDocument>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

MerchPane::MerchPane(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto *content = new QWidget;
    m_blocks = RBBox::column(content, 16, {24, 24, 24, 24});
    // The stretch stays the last item of the layout: it takes the spare height, so a few blocks
    // sit at the top instead of spreading over the pane.
    m_blocks->addStretch(1);
    auto *column = new RBReadableColumn(content, columnWidth());
    // A pane scrolls; it never squeezes its rows to fit the window: the column is never made
    // shorter than the height its content asks for.
    QSizePolicy policy = column->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    column->setSizePolicy(policy);
    rbCanvas(column);
    setWidget(column);
    rbCanvas(viewport());
}

void MerchPane::addBlock(QWidget *block)
{
    // Inserting at count() - 1 puts the block before the closing stretch, so blocks appear in the
    // order they are added.
    m_blocks->insertWidget(m_blocks->count() - 1, block);
}

int MerchPane::columnWidth()
{
    // A text scale of 0 or less falls back to 1.15, which gives 874 + 138 = 1012. Small text does
    // not narrow the first part: a scale of 0.9 gives 760 + 108 = 868.
    double s = Fs::textScale();
    if (s <= 0)
        s = 1.15;
    return Fs::round(760 * std::max(s, 1.0)) + Fs::round(120 * s);
}

QWidget *merchHeader(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro, QWidget *accessory)
{
    auto *box = new QWidget;
    auto *layout = RBBox::column(box, 8);
    layout->addWidget(new RBPageHeader(title, subtitle, QString(), accessory));
    if (intro && !intro->isEmpty()) {
        QLabel *label = RBWidgets::textLabel(*intro, true);
        label->setFont(Fs::callout());
        RBWidgets::setForeground(label, RB::secondaryLabel());
        layout->addWidget(label);
    }
    return box;
}

QWidget *merchNote(const QString &text, const QString &icon)
{
    auto *note = new RBIconLabel(text, icon);
    note->titleLabel()->setFont(Fs::callout());
    RBWidgets::setForeground(note->titleLabel(), RB::secondaryLabel());
    return note;
}

QWidget *merchRightsNote(const MerchRights &rights)
{
    const auto text = rights.hiddenNote();
    if (!text)
        return nullptr;
    return merchNote(*text, QStringLiteral("eye.slash"));
}

QLabel *merchNum(const QString &text, bool bold, std::optional<QColor> color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    const QFont font = Fs::weighted(Fs::body(), bold ? QFont::DemiBold : QFont::Normal);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(Fs::scaled(44, 51));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    if (color)
        RBWidgets::setForeground(label, *color);
    return label;
}

namespace {

// A column head in its look, coloured by whoever shows it.
QLabel *colHead(const QString &title, bool trailing, QWidget *parent)
{
    QLabel *label = RBWidgets::textLabel(L10n::t(title), true, parent);
    label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    label->setAlignment((trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
    // Two pixels of slack on top of the two lines; the same limit caps the label's height and
    // decides the width search below.
    const int twoLines = QFontMetrics(label->font()).lineSpacing() * 2 + 2;
    label->setMaximumHeight(twoLines);
    // A head wraps onto two lines at most: a narrow grid gives its column no less than the
    // width that holds it so, rather than the width of its longest word.
    int narrow = label->minimumSizeHint().width();
    // Binary search for the smallest width at which the title fits into two lines, between the
    // label's minimum width and its preferred one. With 40 and 90 it tries 65: if that fits, 65
    // becomes the upper end, otherwise 66 the lower one. Each round shrinks the range, so the loop
    // ends with both equal. The search relies on a wider label not needing more lines.
    int wide = std::max(narrow, label->sizeHint().width());
    while (narrow < wide) {
        const int middle = (narrow + wide) / 2;
        if (label->heightForWidth(middle) <= twoLines)
            wide = middle;
        else
            narrow = middle + 1;
    }
    label->setMinimumWidth(narrow);
    return label;
}

} // namespace

QLabel *merchColHead(const QString &title, bool trailing)
{
    QLabel *label = colHead(title, trailing, nullptr);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

QList<QLabel *> merchColHeads(QWidget *row, const QList<std::pair<const char *, bool>> &titles)
{
    RBWidgets::setForeground(row, RB::secondaryLabel());
    QList<QLabel *> heads;
    heads.reserve(titles.size());
    // The heads become children of the row but are in no layout yet; the caller places them. They
    // get no colour of their own here, because the row carries it.
    for (const auto &[title, trailing] : titles)
        heads.append(colHead(QString::fromUtf8(title), trailing, row));
    return heads;
}

QGridLayout *merchGrid(QWidget *host)
{
    auto *grid = RBBox::grid(host, 16, 8);
    return grid;
}

QGridLayout *merchTable(QWidget *host, const QList<std::pair<const char *, bool>> &heads)
{
    QGridLayout *grid = merchGrid(host);
    RBAccessible::setGridTable(host);
    int column = 0;
    for (const auto &[title, trailing] : heads)
        grid->addWidget(merchColHead(QString::fromUtf8(title), trailing), 0, column++);
    // Heads take row 0 and the hairline row 1, so the caller's first free row is 2.
    merchGridDivider(grid, 1, int(heads.size()));
    return grid;
}

namespace {

// A hairline in the separator colour of the current look.
class MerchHairline : public QWidget {
public:
    MerchHairline() { setFixedHeight(1); }

protected:
    // The colour is asked for on each paint rather than stored, so a repaint after a change of
    // look picks up the new one.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(RB::separator())); }
};

// A box on the quiet fill colour with rounded corners.
class MerchFillBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, QColor(RB::fill()));
    }
};

} // namespace

void merchGridDivider(QGridLayout *grid, int row, int columns)
{
    grid->addWidget(new MerchHairline, row, 0, 1, columns);
}

QWidget *merchHairline()
{
    return new MerchHairline;
}

QWidget *merchFillBox()
{
    return new MerchFillBox;
}

void merchItemDeleted(const QByteArray &answer, const QString &name)
{
    MerchModel &model = MerchModel::shared();
    // An answer that is empty, not JSON or not an object yields an empty object here, so its
    // result is no string and the item counts as deleted.
    const QJsonValue result = QJsonDocument::fromJson(answer).object().value(QLatin1String("result"));
    if (result.isString() && result.toString() == u"archived") {
        // An archived item still exists, so the page shown stays. The name goes in after the
        // translation, which lets each language put it where it belongs.
        model.setToast(L10n::t("{name} archived – it already has counts.").replace(QStringLiteral("{name}"), name));
    } else {
        model.setToast(L10n::t("{name} deleted.").replace(QStringLiteral("{name}"), name));
        model.setSelection(MerchSelection(MerchSelection::overview));
    }
}
