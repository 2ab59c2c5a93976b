#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QStringList>

// What the settings pane edits before it saves: the company's name, day-sheet PDF rule,
// country standards and invoicing details. Filled from the company record; sent as two
// bodies, the company's and the invoicing's.
struct CompanySettingsDraft {
    QString name;
    QString pdfAccess = QStringLiteral("admins");
    QString region = QStringLiteral("eu");
    QString paper = QStringLiteral("a4");
    QString distance = QStringLiteral("km");
    QString dateOrder = QStringLiteral("dmy");
    QMap<QString, QString> inv; // invoicing texts by their JSON key
    bool smallBusiness = false;
    QString lastRegion = QStringLiteral("eu"); // the template last applied or filled

    // The sixteen invoicing keys, in the order of the form.
    static const QStringList &invoicingKeys();

    void fill(const CompanyInfo &info);
    // Paper, unit and date order of a country template; nothing when the template is the one
    // last applied. True when it changed something.
    bool applyPreset(const QString &region);
    QString invText(const QString &key) const { return inv.value(key); }

    QJsonObject companyBody() const;
    QJsonObject invoicingBody() const;
    // Whether Save may run: a name other than blanks.
    bool canSave() const;

    bool operator==(const CompanySettingsDraft &) const = default;
};

// A VAT rate as the form writes it: "19", "7.7".
QString companyRateText(double rate);
