/*
 * Keeps one page and at most one tracked dialog in step with the crew model. Each change signal
 * leads to refresh(), which turns the selection into a text key and builds a new page only when
 * that key differs from the last. It then calls syncSheet(), which does the same for the dialog
 * with the sheet's id. When a dialog finishes, the wish is cleared in the model, so model and
 * screen agree in both directions.
 */
#include "crew/views/CrewDetailView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewAddPersonSheet.h"
#include "crew/views/CrewCalendarsPane.h"
#include "crew/views/CrewDeleteGroupSheet.h"
#include "crew/views/CrewGroupEditSheet.h"
#include "crew/views/CrewGroupsPane.h"
#include "crew/views/CrewImportPane.h"
#include "crew/views/CrewMemberDetail.h"
#include "crew/views/CrewMemberEditSheet.h"
#include "crew/views/CrewProfileEditSheet.h"
#include "crew/views/CrewSummaryPane.h"
#include "crew/views/CrewTagEditSheet.h"
#include "crew/views/CrewTagsPane.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"
#include "design/RBSurface.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

CrewDetailView::CrewDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewDetailView"));
    rbCanvas(this);
    m_column = RBBox::column(this);
    CrewModel::shared().takeKeptCopies(store); // the page for the crew, not for no crew yet
    connect(&CrewModel::shared(), &CrewModel::changed, this, &CrewDetailView::refresh);
    refresh();
}

QDialog *CrewDetailView::sheetFor(AppStore &store, const CrewSheet &sheet, QWidget *parent)
{
    // The edit and deleteGroup kinds must carry their record, since it is dereferenced here. The
    // group and tag kinds may come without one, which opens the form for a new entry. The add kind
    // leaves the switch and uses the return at the end.
    switch (sheet.kind()) {
    case CrewSheet::edit:
        return new CrewMemberEditSheet(store, *sheet.member(), parent);
    case CrewSheet::profile:
        return new CrewProfileEditSheet(store, sheet.memberId(), sheet.displayName(), parent);
    case CrewSheet::group:
        return new CrewGroupEditSheet(store, sheet.groupInfo(), parent);
    case CrewSheet::deleteGroup:
        return new CrewDeleteGroupSheet(store, *sheet.groupInfo(), parent);
    case CrewSheet::tag:
        return new CrewTagEditSheet(store, sheet.tagInfo(), parent);
    case CrewSheet::add:
        break;
    }
    return new CrewAddPersonSheet(store, parent);
}

void CrewDetailView::refresh()
{
    if (RBWidgets::isRetired(this))
        return; // replaced by the shell and deleted soon: nobody sees it again
    const CrewModel &model = CrewModel::shared();
    const auto &selection = model.selection();
    QString key;
    std::optional<CrewMember> member;
    // No selection and a selected member share this branch. A member id the model does not find
    // leaves `member` empty, so the page falls back to the prompt, or to an empty page when there
    // are no members to pick.
    if (!selection || selection->kind() == CrewSelection::member) {
        if (selection)
            member = model.member(selection->memberID());
        if (member)
            key = QStringLiteral("member:") + member->id;
        else
            key = model.data() && !model.data()->members.isEmpty() ? QStringLiteral("select") : QStringLiteral("blank");
    } else {
        // Indexed by the number of the selection's kind, so the texts must stay in the order of
        // that enum. The first entry only holds the place, as members are handled above.
        static const char *names[] = {"member", "summary", "groups", "tags", "calendars", "import"};
        key = QString::fromLatin1(names[selection->kind()]);
    }

    // An unchanged key keeps the page, so a pane is not rebuilt on each change of the model.
    if (key != m_key) {
        m_key = key;
        if (m_page) {
            // Hidden now, so it takes no room beside the new page, and deleted later, because the
            // change may have come from a handler of this very page.
            m_page->hide();
            m_page->deleteLater();
        }
        QWidget *page = nullptr;
        if (member)
            page = new CrewMemberDetail(m_store, *member);
        else if (key == QLatin1String("select"))
            page = new Placeholder(QStringLiteral("person.crop.circle"), L10n::t("Select a person"));
        else if (key == QLatin1String("blank"))
            page = new QWidget;
        else if (key == QLatin1String("summary"))
            page = new CrewSummaryPane;
        else if (key == QLatin1String("groups"))
            page = new CrewGroupsPane(m_store);
        else if (key == QLatin1String("tags"))
            page = new CrewTagsPane(m_store);
        else if (key == QLatin1String("calendars"))
            page = new CrewCalendarsPane(m_store);
        else
            page = new CrewImportPane(m_store);
        m_page = page;
        m_column->addWidget(page);
    } else if (member) {
        // Same member, maybe new data: the existing page takes the new record instead of being
        // replaced.
        if (auto *detail = qobject_cast<CrewMemberDetail *>(m_page.data()))
            detail->setMember(*member);
    }
    syncSheet();
}

void CrewDetailView::syncSheet()
{
    const auto &wanted = CrewModel::shared().sheet();
    const QString id = wanted ? wanted->id() : QString();
    // Nothing to do when the wanted sheet is already up, or when none is wanted and none was
    // noted. The same id with a dialog that is gone goes on and opens it again.
    if (id == m_sheetId && (m_sheet || !wanted))
        return;
    if (m_sheet) {
        // Another sheet replaces this one: its closing must not clear the new choice.
        QDialog *old = m_sheet;
        m_sheet = nullptr;
        // Must come before close(), which can emit finished at once.
        disconnect(old, &QDialog::finished, this, nullptr);
        old->close();
    }
    m_sheetId = id;
    if (!wanted)
        return;
    QDialog *sheet = sheetFor(m_store, *wanted, window());
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // Closing by any road clears the model's sheet, so the same sheet can open again.
        if (m_sheet != sheet)
            return;
        // Both notes are cleared before the model is told. If setSheet() then leads back into
        // syncSheet(), it finds an empty id and no wanted sheet, and returns.
        m_sheet = nullptr;
        m_sheetId.clear();
        if (CrewModel::shared().sheet())
            CrewModel::shared().setSheet(std::nullopt);
    });
    // open() returns at once, so refresh() is not held up while the dialog is showing.
    sheet->open();
}
