#include "design/UnsavedWork.h"

namespace {

QList<UnsavedWork::Entry> &entries()
{
    static QList<UnsavedWork::Entry> list;
    return list;
}

} // namespace

void UnsavedWork::add(QWidget *page, std::function<bool()> dirty, std::function<QCoro::Task<bool>()> save)
{
    entries().removeIf([](const Entry &e) { return !e.page; });
    entries().append(Entry{page, std::move(dirty), std::move(save)});
}

QList<UnsavedWork::Entry> UnsavedWork::pending()
{
    entries().removeIf([](const Entry &e) { return !e.page; });
    QList<Entry> out;
    for (const Entry &e : std::as_const(entries()))
        if (e.dirty && e.dirty())
            out.append(e);
    return out;
}
