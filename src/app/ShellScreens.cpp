/*
 * Stores widget factories in one registry and builds a new widget from them on each request. The
 * provide functions overwrite what was stored before. The request functions look up their factory
 * and pass it to make() together with a fallback, which is used when the factory is absent or
 * returns null. Nothing is cached here, so a factory provided later takes effect at the next
 * request.
 */
#include "app/ShellScreens.h"

#include "app/NavPosition.h"

#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

namespace {

// The two columns are stored as a pair, so providing a section or area again replaces both, even
// where an empty factory is passed.
struct Columns {
    ShellScreens::Factory list;
    ShellScreens::Factory detail;
};

struct Registry {
    QHash<TourSection, Columns> sections;
    QHash<AppArea, Columns> areas;
    ShellScreens::Factory dayStrip;
    ShellScreens::Factory newTourSheet;
    ShellScreens::Factory settings;
    QHash<ShellScreens::SettingsPane, ShellScreens::Factory> settingsPanes;
    ShellScreens::Factory platform;
    ShellScreens::Factory menuBarContent;
};

// The registry is created on first use, so it exists however early a provide function is called.
Registry &registry()
{
    static Registry r;
    return r;
}

// The switch has no default label; the return after it covers a value that matches no case.
QString sectionIcon(TourSection section)
{
    switch (section) {
    case TourSection::days: return QStringLiteral("calendar");
    case TourSection::crew: return QStringLiteral("person.2");
    case TourSection::travel: return QStringLiteral("airplane");
    case TourSection::messages: return QStringLiteral("bubble.left");
    case TourSection::guests: return QStringLiteral("list.clipboard");
    case TourSection::advance: return QStringLiteral("checklist");
    case TourSection::merch: return QStringLiteral("tshirt");
    case TourSection::money: return QStringLiteral("banknote");
    case TourSection::files: return QStringLiteral("folder");
    case TourSection::plan: return QStringLiteral("map");
    }
    return QStringLiteral("calendar");
}

// The widget is created without a parent, so whoever asked for the screen has to place or delete
// it. The same holds for emptyList.
QWidget *standIn(const QString &icon, const QString &title)
{
    auto *state = new RBEmptyState(icon, title);
    state->setObjectName(QStringLiteral("standIn"));
    return state;
}

// An empty list column: the column's canvas and nothing in it.
QWidget *emptyList()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("standInList"));
    return column;
}

// Tries the factory first, then the fallback. With an empty fallback, passed as {}, the result is
// null, and the caller must be ready for that.
QWidget *make(const ShellScreens::Factory &factory, AppStore &store, const std::function<QWidget *()> &fallback)
{
    if (factory) {
        if (QWidget *widget = factory(store))
            return widget;
    }
    return fallback ? fallback() : nullptr;
}

} // namespace

namespace ShellScreens {

void provide(TourSection section, Factory list, Factory detail)
{
    registry().sections.insert(section, Columns{std::move(list), std::move(detail)});
}

void provide(AppArea area, Factory list, Factory detail)
{
    registry().areas.insert(area, Columns{std::move(list), std::move(detail)});
}

void provideDayStrip(Factory factory) { registry().dayStrip = std::move(factory); }
void provideNewTourSheet(Factory factory) { registry().newTourSheet = std::move(factory); }
void provideSettings(Factory factory) { registry().settings = std::move(factory); }
void provide(SettingsPane pane, Factory factory) { registry().settingsPanes.insert(pane, std::move(factory)); }
void providePlatform(Factory factory) { registry().platform = std::move(factory); }
void provideMenuBarContent(Factory factory) { registry().menuBarContent = std::move(factory); }

QWidget *list(TourSection section, AppStore &store)
{
    // The days section gets no fallback, so without a factory its list is null and not an empty
    // column. For other sections the empty column takes the place of the missing list.
    if (section == TourSection::days)
        return make(registry().sections.value(section).list, store, {});
    return make(registry().sections.value(section).list, store, emptyList);
}

QWidget *detail(TourSection section, AppStore &store)
{
    // Capturing the store by reference is enough, because make() runs the fallback before it
    // returns and does not keep it.
    return make(registry().sections.value(section).detail, store, [section, &store] {
        // The placeholder names what the user chose: "Tour settings" rather than the section
        // it belongs to.
        QString title = section.title();
        // The item's title is used only if the item belongs to the tab of the current position;
        // otherwise the section's own title stays.
        if (const std::optional<NavPosition> position = NavPosition::current(store)) {
            if (position->item && position->item->tab() == position->tab)
                title = position->item->title();
        }
        return standIn(sectionIcon(section), title);
    });
}

// Tests the stored factory without calling it. A factory that returns null still counts here,
// although detail() then shows the placeholder.
bool hasDetail(TourSection section)
{
    return bool(registry().sections.value(section).detail);
}

QWidget *list(AppArea area, AppStore &store)
{
    return make(registry().areas.value(area).list, store, emptyList);
}

QWidget *detail(AppArea area, AppStore &store)
{
    // The fallback tells just two cases apart: the inbox, and any other area, which is titled as
    // the company settings.
    return make(registry().areas.value(area).detail, store, [area] {
        return area == AppArea::inbox ? standIn(QStringLiteral("bell"), L10n::t("Inbox"))
                                      : standIn(QStringLiteral("building.2"), L10n::t("Company settings"));
    });
}

QWidget *dayStrip(AppStore &store)
{
    // Null when there is no day strip to show, since no fallback is given.
    return make(registry().dayStrip, store, {});
}

QWidget *newTourSheet(AppStore &store)
{
    return make(registry().newTourSheet, store, [] { return standIn(QStringLiteral("plus"), L10n::t("New tour")); });
}

QWidget *settings(AppStore &store)
{
    return make(registry().settings, store, [] { return standIn(QStringLiteral("gearshape"), L10n::t("Settings")); });
}

QWidget *settingsPane(SettingsPane pane, AppStore &store)
{
    switch (pane) {
    case SettingsPane::notifications:
        // The pane's name in the words of the area that owns it.
        return make(registry().settingsPanes.value(pane), store, [] {
            return standIn(QStringLiteral("bell.badge"), L10n::lookup(L10n::Area::Comms, "Notifications"));
        });
    }
    // Reached only for a value without a case above, so a new pane needs its own case or it comes
    // out as null.
    return nullptr;
}

QWidget *platform(AppStore &store)
{
    return make(registry().platform, store,
                // The console's name, in the console's words (the travel area's "Platform" is a train's).
                [] { return standIn(QStringLiteral("person.badge.key"), L10n::lookup(L10n::Area::Admin, "Platform")); });
}

QWidget *menuBarContent(AppStore &store)
{
    return make(registry().menuBarContent, store, [] { return standIn(QStringLiteral("calendar"), L10n::t("Today")); });
}

// True as soon as the section has an entry, even one with two empty factories; hasDetail() looks
// at the detail factory itself.
bool isProvided(TourSection section)
{
    return registry().sections.contains(section);
}

void clearForTesting()
{
    // Assigning a fresh Registry empties all fields at once, including ones added later.
    registry() = Registry{};
}

} // namespace ShellScreens
