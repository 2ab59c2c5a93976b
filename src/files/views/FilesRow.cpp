/*
 * Turns a file record into the arguments of a list row: name, detail text, an optional pill and an
 * optional lock. The constructor and look() work from the same fields and helpers, so look() can
 * describe a row without creating a widget. What the constructor shows has to be mirrored in
 * look(), or two different rows would give the same text.
 */
#include "files/views/FilesRow.h"

#include "core/L10n.h"
#include "design/RBListIcon.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "files/FilesFormat.h"

namespace {

RBPill *kindPill(const FilesDoc &doc)
{
    // A status alone makes no pill: the type decides, and look() repeats this condition.
    if (!doc.kind || *doc.kind == QLatin1String("other"))
        return nullptr;
    return new RBPill(FilesRow::kindLine(doc), FilesStatus::tone(doc.docStatus));
}

QWidget *lock(const FilesDoc &doc)
{
    if (!doc.isRestricted())
        return nullptr;
    auto *symbol = new RBSymbolView(QStringLiteral("lock"));
    symbol->setToolTip(L10n::t("Private"));
    symbol->setAccessibleName(L10n::t("Private"));
    return symbol;
}

} // namespace

FilesRow::FilesRow(const FilesDoc &doc, QWidget *parent)
    : RBListRow(doc.name, detail(doc), kindPill(doc), doc.name, false, new RBListIcon(FilesFormat::icon(doc.mime)), lock(doc),
                parent)
{
}

QString FilesRow::detail(const FilesDoc &doc)
{
    QStringList parts;
    const QString size = FilesFormat::size(doc.size);
    if (!size.isEmpty())
        parts << size;
    // Version 1 goes unmarked; version 3 adds "v3".
    if (doc.versionNumber() >= 2)
        parts << QStringLiteral("v") + QString::number(doc.versionNumber());
    if (doc.note && !doc.note->isEmpty())
        parts << *doc.note;
    return parts.join(QStringLiteral(" · "));
}

QString FilesRow::kindLine(const FilesDoc &doc)
{
    QString line = L10n::t(doc.kindLabel.value_or(doc.kind.value_or(QString())));
    if (doc.docStatus.value_or(QStringLiteral("none")) != QLatin1String("none"))
        line += QStringLiteral(" · ") + L10n::t(doc.statusLabel.value_or(QString()));
    return line;
}

FilesRow::Look FilesRow::look(const FilesDoc &doc)
{
    const bool pill = doc.kind && *doc.kind != QLatin1String("other");
    const bool restricted = doc.isRestricted();
    const QString detailText = detail(doc);
    Look out;
    // The raw status is included beside its label because the pill's tone depends on it. The
    // separator keeps empty parts in their place.
    out.content = QStringList{doc.name, detailText, pill ? kindLine(doc) : QString(), pill ? doc.docStatus.value_or(QString()) : QString(),
                              FilesFormat::icon(doc.mime), restricted ? L10n::t("Private") : QString()}
                      .join(QChar(0x1f));
    // One bit per optional part: a private file with a detail text and no pill gives 1 + 4 = 5.
    out.shape = (detailText.isEmpty() ? 0 : 1) | (pill ? 2 : 0) | (restricted ? 4 : 0);
    return out;
}
