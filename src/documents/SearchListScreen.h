#pragma once

#include "SummaryListScreen.h"

#include <QByteArrayView>

#include <vector>

// The two search screens: a filter panel (panAvvio) of text boxes in an Enter cycle, each with
// its yellow focus frame, whose "Cerca" lists the records matching every box in use on the
// results panel (panContainer). A box is in use when it holds more than blanks; its text as
// typed must occur in its field, only A-Z folded to a-z.
class SearchListScreen : public SummaryListScreen {
    Q_OBJECT
public:
    struct FilterBox {
        QString label;
        QString box;       // objectName of the text box
        QString highlight; // objectName of its focus frame
        int field;         // what fieldOf() reads for it
    };

    QWidget* panAvvio;
    QLabel* lblIstruzioniFiltri;
    QPushButton* btnCerca;
    QPushButton* btnAnnulla;
    QLabel* lblAttendere;
    QLabel* lblConta;
    QLabel* lblMemory;
    // The boxes in the order of the Enter and Tab cycle.
    const QList<QLineEdit*>& filterBoxes() const { return m_boxes; }

protected:
    // countEnd: what follows the number in the count line.
    SearchListScreen(QWidget* parent, const Look& look, QString& rememberedFind,
                     const QList<FilterBox>& boxes, const QString& countEnd);

    // One field of a raw record as stored (8-bit), as the filters compare it.
    virtual QByteArrayView fieldOf(const char* record, int field) const = 0;
    bool lists(const char* record) const override;
    void shown() override;
    void closing() override;

private:
    struct Filter {
        int field;
        QByteArray text; // as typed, A-Z lower-cased, in the archives' code page
        bool possible;   // false for a text the code page cannot hold: no field holds it
    };
    void btnCercaClick();

    QList<QLineEdit*> m_boxes;
    QList<int> m_fields;
    std::vector<Filter> m_filters;
    QString m_countEnd;
};
