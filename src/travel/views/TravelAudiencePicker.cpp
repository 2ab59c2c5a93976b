/*
 * Offers one checkbox per audience option and reports the whole key set after a toggle. The
 * constructor copies the incoming set into m_selection and ticks the boxes from it; from then on a
 * toggle edits that copy and hands it to the write callback. The class has no setter, so a
 * selection changed elsewhere needs a new picker.
 */
#include "travel/views/TravelAudiencePicker.h"

#include "design/RBBox.h"
#include "design/RBText.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "travel/TravelText.h"
#include "travel/views/TravelFormFields.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

QIcon dot(const std::optional<QColor> &colour)
{
    // A text scale of zero or less counts as 1.15, and the dot is at least 6 pixels wide: 1.15
    // gives 9.2, rounded to 9, while 0.5 gives 4, raised to 6.
    const double scale = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    const int size = std::max(6, int(std::lround(8 * scale)));
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour ? *colour : QColor(RB::secondaryLabel()));
    p.drawEllipse(pixmap.rect());
    return QIcon(pixmap);
}

} // namespace

TravelAudiencePicker::TravelAudiencePicker(const QSet<QString> &selection, const QList<TravelGroup> &groups,
                                           const QList<TravelGroup> &tags, std::function<void(const QSet<QString> &)> write,
                                           QWidget *parent)
    : QWidget(parent), m_selection(selection)
{
    auto *outer = RBBox::column(this);
    const QList<TravelGroup> options = groups + tags;
    if (options.isEmpty()) {
        outer->addWidget(TravelForm::hint(L10n::t("No groups yet.")));
        return;
    }
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);
    const int columns = 3;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const TravelGroup &option = options.at(i);
        auto *box = new QCheckBox(RBText::literal(option.name.value_or(QString())));
        box->setIcon(dot(travelHexColor(option.color)));
        // The state is set before toggled is connected, so building the picker does not call
        // write.
        box->setChecked(m_selection.contains(option.key));
        box->setObjectName(option.key);
        const QString key = option.key;
        connect(box, &QCheckBox::toggled, this, [this, key, write](bool on) {
            if (on)
                m_selection.insert(key);
            else
                m_selection.remove(key);
            if (write)
                write(m_selection);
        });
        // Boxes fill row by row: option 4 lands in row 1, column 1.
        grid->addWidget(box, int(i / columns), int(i % columns), Qt::AlignLeft);
        m_boxes.append(box);
    }
}
