/*
 * Base dialog of the list screens: a subclass supplies the archive scan, row builder, filter and
 * delivery, and this code drives them. fillList runs scanArchive, keeps the records lists accepts
 * and builds their rows with appendRow. It hands the batch to setRows, which sorts it when the
 * Look asks and resets SummaryRowModel. Trova passes the rows to SummaryRows::find with the find
 * text shared through m_rememberedFind, and a double click rescans through lookUp. done runs
 * closing() before emptying the list.
 */
#include "SummaryListScreen.h"

#include "FieldRules.h"
#include "FileError.h"
#include "ListPrintout.h"
#include "Messages.h"
#include "ScreenLook.h"
#include "SummaryRows.h"
#include "TextRules.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

// The rows as one batch, each drawn in the fixed-pitch list font in black whatever the view's
// style, and 1600 pixels wide so long rows scroll sideways.
class SummaryRowModel final : public QAbstractListModel {
public:
    // m_rowSize reads m_font's metrics in this initializer list, which works only because m_font
    // is declared before m_rowSize; swapping the two fields would measure a font not yet built.
    explicit SummaryRowModel(QObject* parent)
        : QAbstractListModel(parent), m_font(ScreenLook::listFont(12)),
          m_rowSize(1600, QFontMetrics(m_font).height() + 2) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: only the invalid root index has children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_rows.at(index.row());
        case Qt::FontRole:
            return m_font;
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        // The view has uniform item sizes set, so Qt takes this size from one row for all of them
        // and every row has the same fixed height.
        case Qt::SizeHintRole:
            return m_rowSize;
        default:
            return {};
        }
    }
    const QStringList& rows() const { return m_rows; }
    void setRows(QStringList rows) {
        // The reset tells the view that every row and index changed, so a selection made on the
        // old rows does not carry over.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    QStringList m_rows;
    QFont m_font;
    QSize m_rowSize;
};

namespace {
const QColor kCrimson{0xDC, 0x14, 0x3C};
const QColor kDarkCyan{0x00, 0x8B, 0x8B};

using TextRules::trimmedView;

void colour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

// m_rememberedFind binds to the caller's string, so that string must outlive this dialog.
SummaryListScreen::SummaryListScreen(QWidget* parent, const Look& look, QString& rememberedFind)
    : QDialog(parent), m_model(new SummaryRowModel(this)), m_rememberedFind(rememberedFind),
      m_sorted(look.sorted) {
    setObjectName(look.objectName);
    ScreenLook::makeFixedDialog(this, 862, 560, look.caption);
    ScreenLook::setStandardBackground(this);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(14, 15, 833, 529);

    lblTitolo =
        ScreenLook::label(panContainer, QStringLiteral("lblTitolo"), look.banner, QRect(16, 6, 801, 32),
                          ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setStyleSheet(QStringLiteral("color: white; background-color: #00008B;"));

    lblIstruzioni = ScreenLook::label(
        panContainer, QStringLiteral("lblIstruzioni"),
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                       "premere il pulsante Trova. Per spostarsi sulla voce successiva contenente la stessa "
                       "chiave di ricerca, fare di nuovo clic su Trova."),
        QRect(16, 44, 801, 44), ScreenLook::font(QStringLiteral("Verdana"), 9));
    lblIstruzioni->setWordWrap(true);

    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(16, 96, 560, 28);
    txtTrova->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));

    btnTrova = ScreenLook::pushButton(panContainer, QStringLiteral("btnTrova"), QStringLiteral("Trova"),
                                      {586, 94, 110, 32});
    FieldRules::Rule find;
    find.field = txtTrova;
    find.enter = btnTrova;
    new FieldRules(this, {find});

    lstRecords = new QListView(panContainer);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(16, 132, 801, 273);
    lstRecords->setModel(m_model);
    lstRecords->setUniformItemSizes(true);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse events of a list view arrive at its viewport, not the view itself, so the filter is
    // installed there to catch the double click.
    lstRecords->viewport()->installEventFilter(this);

    lblRigo03 = ScreenLook::label(
        panContainer, QStringLiteral("lblRigo03"),
        look.kind == Kind::Search
            ? QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda")
            : QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
        QRect(16, 412, 801, 20), ScreenLook::font(QStringLiteral("Verdana"), 9, true));
    lblRigo03->setAlignment(Qt::AlignCenter);
    colour(lblRigo03, kCrimson);

    lblTrovate = nullptr;
    if (look.kind == Kind::Search) {
        lblTrovate =
            ScreenLook::label(panContainer, QStringLiteral("lblTrovate"),
                              QStringLiteral("Il presente riepilogo contiene 0 schede"),
                              QRect(16, 436, 801, 20), ScreenLook::font(QStringLiteral("Verdana"), 9, true));
        lblTrovate->setAlignment(Qt::AlignCenter);
        colour(lblTrovate, kDarkCyan);
    }

    btnStampa = ScreenLook::pushButton(panContainer, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                       {577, 478, 115, 34});
    btnChiudi = ScreenLook::pushButton(panContainer, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                       {702, 478, 115, 34});

    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);

    connect(btnTrova, &QPushButton::clicked, this, &SummaryListScreen::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &SummaryListScreen::btnStampaClick);
    // QDialog::reject goes through the virtual done, so closing with Chiudi also runs closing()
    // and empties the list.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

SummaryListScreen::~SummaryListScreen() = default;

QStringList SummaryListScreen::rows() const {
    return m_model->rows();
}

qsizetype SummaryListScreen::rowCount() const {
    return m_model->rows().size();
}

void SummaryListScreen::setRows(QStringList rows) {
    // Sorting happens before the rows reach the model, so the view only ever sees them in their
    // final order.
    if (m_sorted)
        SummaryRows::sort(rows);
    m_model->setRows(std::move(rows));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SummaryListScreen::fillList() {
    QStringList found;
    // The old rows are dropped before the scan starts; found collects the new ones and reaches the
    // model once, as one batch.
    m_model->setRows({});
    qsizetype lastSize = 0;
    try {
        scanArchive([&](qint64, const char* record) {
            if (lists(record)) {
                QString row;
                row.reserve(lastSize + 16); // rows of one screen are about as long
                appendRow(record, row);
                lastSize = row.size();
                found.append(std::move(row));
            }
            return true;
        });
    } catch (...) {
        // catch (...) takes an exception of any type, and throw; rethrows that same object after
        // the partial rows are shown.
        setRows(std::move(found));
        throw;
    }
    setRows(std::move(found));
}

void SummaryListScreen::fillListQuietly() {
    // Only std::exception and its subclasses are swallowed; an exception of another type leaves
    // before the focus is set.
    try {
        fillList();
    } catch (const std::exception&) {
    }
    txtTrova->setFocus();
}

void SummaryListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when the window is restored. It keeps
    // the find text and skips shown(), so a summary is not refilled.
    if (event->spontaneous())
        return;
    m_rememberedFind.clear();
    txtTrova->clear();
    shown();
}

void SummaryListScreen::done(int result) {
    // closing() runs while the rows are still in the model; only after it returns is the list
    // emptied and the dialog closed.
    closing();
    m_model->setRows({});
    QDialog::done(result);
}

bool SummaryListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lstRecordsDblClick();
        // Returning true keeps the view's own double-click handling from running. A double click
        // on empty space below the rows also lands here and closes the screen.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<qsizetype> SummaryListScreen::selectedIndex() const {
    const QModelIndexList selected = lstRecords->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst().row();
}

void SummaryListScreen::selectRow(qsizetype row) {
    const QModelIndex index = m_model->index(int(row));
    // ClearAndSelect replaces any selection and makes the row current; scrollTo brings it into
    // view.
    lstRecords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lstRecords->scrollTo(index);
}

void SummaryListScreen::btnTrovaClick() {
    if (rowCount() == 0) {
        Messages::plain(this, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    std::optional<qsizetype> selected = selectedIndex();
    // With nothing selected, the first row is selected and used as the start of the find.
    if (!selected) {
        selectRow(0);
        selected = 0;
    }
    const qsizetype found = SummaryRows::find(rows(), *selected, txtTrova->text(), m_rememberedFind);
    // -1 leaves the selection where it was, with no message.
    if (found >= 0)
        selectRow(found);
}

void SummaryListScreen::btnStampaClick() {
    // Engine failures go on to the application's handler of unexpected errors.
    ListPrintout::print(this, printTitle(), rows());
}

void SummaryListScreen::lookUp(const QString& row) {
    const QStringView key = trimmedView(row);
    QString rebuilt; // one buffer for every record's row
    // A record that mayBeRow rejects costs no row build, and rebuilt is emptied for each one that
    // passes. The scan always goes on, so every record with an equal row is delivered, not only
    // the first.
    scanArchive([&](qint64 position, const char* record) {
        if (!mayBeRow(record, key))
            return true;
        rebuilt.resize(0);
        appendRow(record, rebuilt);
        // Example: the selected row 'Rossi  Mario ' gives the key 'Rossi  Mario', and each record
        // whose rebuilt row trims to that same text is delivered with its position.
        if (trimmedView(rebuilt) == key)
            deliver(position, record);
        return true;
    });
}

void SummaryListScreen::lstRecordsDblClick() {
    try {
        // With no row selected, nothing is looked up, yet the screen still accepts.
        if (const std::optional<qsizetype> selected = selectedIndex())
            lookUp(rows().at(*selected));
    } catch (const std::exception&) {
        // A failed lookup only closes the screen.
    }
    // accept() runs after a lookup that succeeded, after a caught std::exception and with no
    // selection alike; an exception of another type skips it.
    accept();
}
