#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class SummaryRowModel;

// What the five list screens share: a fixed 862 x 560 dialog with one list of fixed-width text
// rows, the find-in-list box, the printout of the rows and the double-click lookup. A screen
// gives its archive scan, its one row builder (used both to fill the list and to find the
// record behind a double-clicked row, so a row is always rebuilt the same way), which records
// it lists, and what it delivers.
class SummaryListScreen : public QDialog {
    Q_OBJECT
public:
    // Visits every record of the screen's archive in file order with its 1-based position;
    // stops when visit returns false. Raises FileError.
    using Visit = std::function<bool(qint64 position, const char* record)>;

    ~SummaryListScreen() override;

    // The rows as displayed, top to bottom.
    QStringList rows() const;
    // What "Stampa" prints above the rows.
    virtual QString printTitle() const = 0;
    // Delivers every record whose rebuilt row equals `row` (both trimmed), in file order.
    // Raises FileError.
    void lookUp(const QString& row);

    QWidget* panContainer; // the list area
    QLabel* lblTitolo;
    QLabel* lblIstruzioni;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    QListView* lstRecords;
    QLabel* lblRigo03;
    QLabel* lblTrovate; // the count line of the two search screens, null on the summaries
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

protected:
    enum class Kind { Search, Summary };
    struct Look {
        QString objectName;
        QString caption;
        QString banner;
        Kind kind;
        bool sorted;
    };
    // `rememberedFind` is the find text shared by every screen of one kind.
    SummaryListScreen(QWidget* parent, const Look& look, QString& rememberedFind);

    virtual void scanArchive(const Visit& visit) const = 0;
    // Appends the record's row text to `row`: the one row builder of the screen.
    virtual void appendRow(const char* record, QString& row) const = 0;
    virtual bool lists(const char* record) const = 0;
    // A cheap first look for the double-click lookup: false when the record's row cannot be
    // `key` (a trimmed row), so its row is not built.
    virtual bool mayBeRow(const char* record, QStringView key) const {
        Q_UNUSED(record);
        Q_UNUSED(key);
        return true;
    }
    virtual void deliver(qint64 position, const char* record) = 0;
    // After the shared part of showing: the summaries fill their list here.
    virtual void shown() {}
    // Before the shared part of closing.
    virtual void closing() {}

    // Fills the list with the row of every listed record, sorted when the screen sorts, in one
    // batch. A failure part way leaves the rows found until then in the list and is raised.
    void fillList();
    // The summaries' filling on showing: a failure part way keeps the rows found until then and
    // says nothing; the find box takes the focus either way.
    void fillListQuietly();
    qsizetype rowCount() const;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Closing empties the list.
    void done(int result) override;

private:
    void btnTrovaClick();
    void btnStampaClick();
    // The double click: every record whose row equals the selected one is delivered in file
    // order, then the screen closes. Any failure only closes it.
    void lstRecordsDblClick();
    void setRows(QStringList rows);
    std::optional<qsizetype> selectedIndex() const;
    void selectRow(qsizetype row);

    SummaryRowModel* m_model;
    QString& m_rememberedFind;
    bool m_sorted;
};
