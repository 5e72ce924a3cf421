#include "lists/ModelloElenco.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <QPersistentModelIndex>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// The keys in the order the view shows them.
QStringList vista(const ModelloElenco& m) {
    QStringList k;
    for (int v = 0; v < m.rowCount(); ++v) k << m.Chiave(m.RigaTabella(v));
    return k;
}

// A model of two columns filled in one batch with rows "key:col0:col1".
void riempi(ModelloElenco& m, const QStringList& righe) {
    std::vector<RigaElenco> r;
    for (const QString& s : righe) {
        const QStringList p = s.split(':');
        r.push_back({p[0], p.mid(1)});
    }
    m.AggiungiRighe(std::move(r));
}

TEST(ModelloElenco, SortsAsTextWithoutCaseAndTiesKeepTheFillersOrder) {
    struct Caso {
        int colonna;
        Qt::SortOrder ordine;
        QStringList attesa;
    };
    const Caso casi[] = {
        {0, Qt::AscendingOrder, {"I3", "I1", "I4", "I2"}},    // "anna" and "ANNA" tie: order of arrival
        {0, Qt::DescendingOrder, {"I2", "I4", "I3", "I1"}},   // ties keep it in both orders
        {1, Qt::AscendingOrder, {"I4", "I2", "I1", "I3"}},
    };
    for (const Caso& c : casi) {
        ModelloElenco m(2);
        riempi(m, {"I3:anna:z", "I1:ANNA:x", "I4:Bruno:a", "I2:carlo:b"});
        m.sort(c.colonna, c.ordine);
        EXPECT_EQ(vista(m), c.attesa) << c.colonna << " " << int(c.ordine);
    }
}

TEST(ModelloElenco, KeysIgnoreCaseAndSurviveARemoval) {
    ModelloElenco m(2);
    riempi(m, {"I1:Carlo:", "I2:Anna:", "I3:Bruno:"});
    EXPECT_EQ(m.RigaDaChiave("i2"), m.RigaDaChiave("I2"));
    EXPECT_EQ(m.Testo(m.RigaDaChiave("i2"), 0), "Anna");
    m.RimuoviRiga(m.RigaDaChiave("I1"));
    EXPECT_EQ(m.RigaDaChiave("I1"), -1);
    EXPECT_EQ(m.NumeroRighe(), 2);
    EXPECT_EQ(m.Testo(m.RigaDaChiave("I3"), 0), "Bruno");
    EXPECT_EQ(m.Testo(m.RigaDaChiave("I2"), 0), "Anna");
    EXPECT_EQ(vista(m), (QStringList{"I2", "I3"}));
    for (int r = 0; r < m.NumeroRighe(); ++r) EXPECT_EQ(m.RigaTabella(m.RigaVista(r)), r);
    m.RimuoviRiga(m.RigaDaChiave("I2"));
    m.RimuoviRiga(m.RigaDaChiave("I3"));
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(ModelloElenco, ANewRowFindsItsPlaceWhenItsSortColumnIsWritten) {
    ModelloElenco m(2);
    riempi(m, {"I1:Anna:", "I2:Carlo:"});
    const int r = m.AggiungiRiga("I9");
    m.ImpostaTesto(r, 0, "Bruno");
    EXPECT_EQ(vista(m), (QStringList{"I1", "I9", "I2"}));
    m.ImpostaTesto(r, 0, "Zeno");
    EXPECT_EQ(vista(m), (QStringList{"I1", "I2", "I9"}));
    m.ImpostaTesto(m.RigaDaChiave("I2"), 0, "Aldo");
    EXPECT_EQ(vista(m), (QStringList{"I2", "I1", "I9"}));
    m.ImpostaTesto(r, 1, "a");      // another column moves nothing
    EXPECT_EQ(vista(m), (QStringList{"I2", "I1", "I9"}));
}

TEST(ModelloElenco, SortingOffAppendsAndOnSortsByTheKeptColumn) {
    ModelloElenco m(2);
    m.sort(1, Qt::DescendingOrder);
    m.Ordinamento(false);
    riempi(m, {"I1:x:a", "I2:y:c", "I3:z:b"});
    EXPECT_EQ(vista(m), (QStringList{"I1", "I2", "I3"}));
    m.Ordinamento(true);
    EXPECT_EQ(vista(m), (QStringList{"I2", "I3", "I1"}));
    m.Svuota();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.RigaDaChiave("I1"), -1);
    riempi(m, {"I4:x:a", "I5:y:b"});
    EXPECT_EQ(vista(m), (QStringList{"I5", "I4"}));
    EXPECT_EQ(m.ColonnaOrdine(), 1);
}

TEST(ModelloElenco, TheSelectedRowFollowsASort) {
    ModelloElenco m(2);
    riempi(m, {"I1:Carlo:", "I2:Anna:", "I3:Bruno:"});
    QItemSelectionModel sel(&m);
    sel.setCurrentIndex(m.index(m.RigaVista(m.RigaDaChiave("I1")), 0), QItemSelectionModel::ClearAndSelect);
    m.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(m.Chiave(m.RigaTabella(sel.currentIndex().row())), "I1");
    EXPECT_EQ(sel.currentIndex().row(), 0);
}

TEST(ModelloElenco, ColumnsAreShownAndEditedWithoutTouchingTheOthers) {
    ModelloElenco m(3);
    riempi(m, {"I1:Mario :Rossi/:X"});
    m.ImpostaTesto(0, 1, "Verdi/ jr");
    m.ImpostaTesto(0, 0, "");
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "Verdi/ jr");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "X");
    EXPECT_EQ(m.Chiave(0), "I1");
    EXPECT_EQ(m.Testo(0, 3), "");     // beyond the columns
    EXPECT_GT(m.MemoriaRighe(), 0);
}

}  // namespace

namespace {

TEST(ModelloElenco, CodesCompareByTheirLettersAndTheValueOfTheirDigits) {
    struct Caso {
        const char *a, *b;
        int segno;
    };
    const Caso casi[] = {
        {"I2", "I10", -1},   {"I10", "I2", 1},    {"I10", "i10", 0},  {"i9", "I10", -1},
        {"F1", "I1", -1},    {"I007", "I7", 0},   {"I7", "I08", -1},  {"I", "I1", -1},
        {"", "I1", -1},      {"I1a", "I1b", -1},  {"I10a", "I9b", 1}, {"1", "A", -1},
        {"I99999999999999999999", "I100000000000000000000", -1},
    };
    for (const Caso& c : casi) {
        const int r = ConfrontaCodici(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.segno) << c.a << " vs " << c.b;
    }
}

TEST(ModelloElenco, ACodeColumnSortsIdsByNumberAndASlashColumnShowsNoSlashes) {
    ModelloElenco m(2);
    m.ImpostaColonnaCodice(0);
    m.ImpostaColonnaSenzaBarre(1);
    riempi(m, {"I10:I10:Rossi/", "I2:I2:Verdi/", "I1:I1:", "I100:I100:de /la/ Cruz/", "I20:I20:Bianchi/"});
    m.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(vista(m), (QStringList{"I1", "I2", "I10", "I20", "I100"}));
    m.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(vista(m), (QStringList{"I100", "I20", "I10", "I2", "I1"}));
    // A row added later finds its place by number too.
    const int r = m.AggiungiRiga("I3");
    m.ImpostaTesto(r, 0, "I3");
    EXPECT_EQ(vista(m), (QStringList{"I100", "I20", "I10", "I3", "I2", "I1"}));
    // The shown surname has no slashes; the text kept for the name has them.
    const int verdi = m.RigaDaChiave("I2");
    EXPECT_EQ(m.data(m.index(m.RigaVista(verdi), 1)).toString(), "Verdi");
    EXPECT_EQ(m.Testo(verdi, 1), "Verdi/");
    EXPECT_EQ(m.data(m.index(m.RigaVista(m.RigaDaChiave("I100")), 1)).toString(), "de la Cruz");
    EXPECT_EQ(m.data(m.index(m.RigaVista(m.RigaDaChiave("I10")), 0)).toString(), "I10");
}

}  // namespace

namespace {

// A limited batch keeps exactly the rows a whole filling shows first, in every kind of
// sort column (text without case, code, date) and both orders, ties by arrival included.
TEST(ModelloElenco, ALimitedBatchKeepsTheRowsTheWholeFillingShowsFirst) {
    const char* testi[] = {"anna", "ANNA", "Bruno", "", "carlo", "Àlba", "àlba", "zeta", "I10", "i9", "Anna"};
    const char* codici[] = {"I2", "I10", "i10", "F1", "I", "", "I007", "I7", "I1a", "I9b"};
    struct Caso {
        int colonna;
        Qt::SortOrder ordine;
    };
    const Caso casi[] = {{0, Qt::AscendingOrder}, {0, Qt::DescendingOrder}, {1, Qt::AscendingOrder},
                         {1, Qt::DescendingOrder}, {2, Qt::AscendingOrder}, {2, Qt::DescendingOrder}};
    constexpr int kRighe = 60;
    // The rows queued; with fermaSaturo, only until the batch says nothing more can enter.
    const auto accoda = [&](ModelloElenco& m, bool fermaSaturo = false) {
        for (int i = 0; i < kRighe; ++i) {
            if (fermaSaturo && m.LottoSaturo()) return i;
            const QString chiave = QStringLiteral("K%1").arg(i);
            const QString testo = QString::fromUtf8(testi[(i * 7) % std::size(testi)]);
            const QString codice = QString::fromUtf8(codici[(i * 3) % std::size(codici)]);
            const std::optional<double> giorno =
                i % 5 == 0 ? std::nullopt : std::optional<double>(double((i * 11) % 13));
            m.AccodaRiga(chiave, {testo, codice, QString()}, giorno);
        }
        return kRighe;
    };
    for (const Caso& c : casi) {
        for (int massimo : {0, 1, 7, 25, kRighe - 1, kRighe, kRighe + 5}) {
            SCOPED_TRACE(testing::Message() << "column " << c.colonna << " order " << int(c.ordine) << " limit " << massimo);
            const auto nuovo = [&] {
                auto m = std::make_unique<ModelloElenco>(3);
                m->ImpostaColonnaCodice(1);
                m->ImpostaColonnaData(2);
                m->sort(c.colonna, c.ordine);
                m->Ordinamento(false);
                return m;
            };
            auto intero = nuovo();
            accoda(*intero);
            intero->ChiudiLotto();
            intero->Ordinamento(true);
            auto primo = nuovo();
            primo->LimitaLotto(massimo);
            accoda(*primo);
            EXPECT_EQ(primo->ScartateLotto(), std::max(kRighe - massimo, 0));
            primo->ChiudiLotto();
            primo->LimitaLotto(-1);
            primo->Ordinamento(true);
            EXPECT_EQ(vista(*primo), vista(*intero).mid(0, massimo));
            // A reading that ends once the batch is taken whole by rows that come before
            // any other keeps the same rows; it ends early only in an ascending order.
            auto fermato = nuovo();
            fermato->LimitaLotto(massimo);
            const int lette = accoda(*fermato, true);
            const bool saturo = fermato->LottoSaturo();
            if (lette < kRighe) EXPECT_TRUE(saturo);
            if (c.ordine == Qt::DescendingOrder || massimo >= kRighe) EXPECT_FALSE(saturo);
            // Two empty texts, codes or days come early in every column.
            if (c.ordine == Qt::AscendingOrder && massimo == 1) EXPECT_LT(lette, kRighe);
            if (saturo) EXPECT_GT(fermato->ScartateLotto(), 0);
            fermato->ChiudiLotto();
            fermato->LimitaLotto(-1);
            fermato->Ordinamento(true);
            EXPECT_EQ(vista(*fermato), vista(*intero).mid(0, massimo));
            // Without a limit the batch takes every row again.
            primo->Svuota();
            accoda(*primo);
            primo->ChiudiLotto();
            EXPECT_EQ(vista(*primo), vista(*intero));
        }
    }
}

}  // namespace

namespace {

// Rows read in nearly the list's order, in no order, in the reverse one: the view shows
// them as a sort of the whole table does, by text without case or by code, ties in their
// order of arrival, in both orders.
TEST(ModelloElenco, RowsMostlyInOrderSortAsAWholeSortWould) {
    QStringList inOrdine;
    for (int i = 0; i < 300; ++i) inOrdine << QStringLiteral("%1%2").arg(QChar(i % 2 ? 'n' : 'N')).arg(i / 3, 3, 10, QChar('0'));
    QStringList pochiFuori = inOrdine;
    for (int k : {0, 7, 150, 299}) pochiFuori.move(k, (k * 37 + 11) % 300);
    QStringList mescolati = inOrdine;
    quint32 seme = 7;
    for (qsizetype i = mescolati.size() - 1; i > 0; --i) {
        seme = seme * 1103515245u + 12345u;
        mescolati.swapItemsAt(i, qsizetype((seme >> 8) % quint32(i + 1)));
    }
    QStringList rovesciati(inOrdine.rbegin(), inOrdine.rend());
    const QStringList riempimenti[] = {inOrdine, pochiFuori, mescolati, rovesciati, {"b", "B", "a", "", "A", "b"}};
    for (const QStringList& testi : riempimenti) {
        for (int colonna : {0, 1}) {
            for (Qt::SortOrder ordine : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                SCOPED_TRACE(testing::Message() << testi.first().toStdString() << " column " << colonna << " order "
                                                << int(ordine));
                ModelloElenco m(2);
                m.ImpostaColonnaCodice(1);
                m.sort(colonna, ordine);
                std::vector<RigaElenco> righe;
                std::vector<int> attesa;
                for (int i = 0; i < testi.size(); ++i) {
                    righe.push_back({QStringLiteral("K%1").arg(i), {testi[i], testi[i]}});
                    attesa.push_back(i);
                }
                m.AggiungiRighe(std::move(righe));
                std::stable_sort(attesa.begin(), attesa.end(), [&](int a, int b) {
                    const int c = colonna == 0 ? testi[a].compare(testi[b], Qt::CaseInsensitive)
                                               : ConfrontaCodici(testi[a], testi[b]);
                    return ordine == Qt::AscendingOrder ? c < 0 : c > 0;
                });
                QStringList chiavi;
                for (int i : attesa) chiavi << QStringLiteral("K%1").arg(i);
                EXPECT_EQ(vista(m), chiavi);
            }
        }
    }
}

}  // namespace

namespace {

// A plain table of what the model should hold: keys (distinct without regard to case)
// and texts by table row, a removal moving the last row into the freed place.
struct Riferimento {
    QStringList chiavi;
    QList<QStringList> testi;
    void rimuovi(int riga) {
        chiavi[riga] = chiavi.last();
        testi[riga] = testi.last();
        chiavi.removeLast();
        testi.removeLast();
    }
};

void confronta(const ModelloElenco& m, const Riferimento& r, int colonne) {
    ASSERT_EQ(m.NumeroRighe(), r.chiavi.size());
    for (int riga = 0; riga < m.NumeroRighe(); ++riga) {
        ASSERT_EQ(m.Chiave(riga), r.chiavi[riga]) << riga;
        for (int c = 0; c < colonne; ++c) ASSERT_EQ(m.Testo(riga, c), r.testi[riga][c]) << riga << " " << c;
        // Found by its key in another case, whatever the rows removed before it.
        QString maiuscole = r.chiavi[riga];
        for (QChar& c : maiuscole)
            if (c.unicode() < 0x80 || c == QChar(u'ω')) c = c.toUpper();
        ASSERT_EQ(m.RigaDaChiave(maiuscole), riga) << r.chiavi[riga].toStdString();
        ASSERT_EQ(m.RigaDaChiave(r.chiavi[riga].toLower()), riga) << r.chiavi[riga].toStdString();
    }
}

}  // namespace

// Many rows added, rewritten with longer and shorter texts (some longer than 65,535
// units) and removed, in a fixed random
// order, the keys ASCII and not (folded as Qt folds them: "STRASSE" is not "straße"):
// each row keeps its own texts, every key finds its row and a removed key finds none,
// through the table's growth, the removals from it and the rewriting of the texts' block.
TEST(ModelloElenco, RowsKeysAndTextsStayRightThroughAdditionsRewritesAndRemovals) {
    constexpr int kColonne = 3;
    ModelloElenco m(kColonne);
    m.Ordinamento(false);
    Riferimento r;
    quint32 seme = 12345;
    const auto caso = [&seme](quint32 n) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 8) % n;
    };
    const QStringList radici = {"I", "F", "Ä", "straße", "ωmega"};
    QStringList rimosse;
    int prossima = 0;
    for (int giro = 0; giro < 6000; ++giro) {
        const quint32 scelta = caso(10);
        if (scelta < 5 || r.chiavi.isEmpty()) {
            const QString chiave = radici[giro % radici.size()] + QString::number(prossima++);
            const QStringList testi = {QString("nome %1").arg(giro), QString(int(caso(40)), QChar(u'x')), chiave};
            std::vector<RigaElenco> una;
            una.push_back({chiave, testi});
            m.AggiungiRighe(std::move(una));
            r.chiavi << chiave;
            r.testi << testi;
        } else if (scelta < 8) {
            const int riga = int(caso(quint32(r.chiavi.size())));
            const int c = int(caso(kColonne));
            // Now and then a text too long for the short form of a row's place.
            const int lunghezza = caso(60) == 0 ? 70000 + int(caso(100)) : int(caso(300));
            const QString testo = QString(lunghezza, QChar(u'a' + c)) + "é";
            m.ImpostaTesto(riga, c, testo);
            r.testi[riga][c] = testo;
        } else {
            const int riga = int(caso(quint32(r.chiavi.size())));
            rimosse << r.chiavi[riga];
            m.RimuoviRiga(riga);
            r.rimuovi(riga);
        }
        if (giro % 500 == 0) confronta(m, r, kColonne);
    }
    confronta(m, r, kColonne);
    for (const QString& k : rimosse) EXPECT_EQ(m.RigaDaChiave(k), -1) << k.toStdString();
    EXPECT_EQ(m.RigaDaChiave("STRASSE0"), -1);
    EXPECT_GT(m.RigaDaChiave(r.chiavi.value(0)), -1);
}

// A batch under a small limit that sees many more rows than it keeps: the rows kept are
// the first in the order, with their own texts.
TEST(ModelloElenco, ALimitedBatchOfManyRowsKeepsTheFirstOnesWithTheirTexts) {
    ModelloElenco m(2);
    m.Ordinamento(false);
    m.LimitaLotto(5);
    for (int i = 0; i < 50000; ++i) {
        const QString nome = QString("Nome %1").arg((i * 7919) % 50000, 5, 10, QChar('0'));
        const QString lungo = QString(i % 97, QChar(u'z'));
        m.AccodaRiga(QString("I%1").arg(i), {nome, lungo});
    }
    m.ChiudiLotto();
    m.Ordinamento(true);
    ASSERT_EQ(m.NumeroRighe(), 5);
    EXPECT_EQ(m.ScartateLotto(), 49995);
    for (int v = 0; v < 5; ++v) {
        const int riga = m.RigaTabella(v);
        EXPECT_EQ(m.Testo(riga, 0), QString("Nome %1").arg(v, 5, 10, QChar('0')));
        // The row whose name is v came as i with i * 7919 = v (mod 50000).
        const int i = m.Chiave(riga).mid(1).toInt();
        EXPECT_EQ((i * 7919) % 50000, v);
        EXPECT_EQ(m.Testo(riga, 1), QString(i % 97, QChar(u'z')));
    }
}

// The number of a short code orders codes as the comparison of codes does, for every pair
// of a set that mixes letters, case, leading zeros, lengths at the limits and codes that
// have no number; and a code column sorts a mixed list as a stable sort by that comparison
// would, in both orders.
TEST(ModelloElenco, ShortCodesSortByTheirNumberAsTheComparisonOfCodesOrdersThem) {
    QStringList codici = {"", "I", "i", "I1", "i1", "I01", "I007", "I7", "I10", "I9", "F1", "f10", "IA", "IA1", "ia2",
                          "IAB", "IAB9", "iab10", "ABC", "ABC1", "abc01", "ABCD", "ABCD1", "12", "3", "0", "00", "Z9",
                          "I999999999999", "I1000000000000", "I0000000000001", "_1", "É5", "I1a", "I9b", "I 1", "1A"};
    for (int i = 0; i < 40; ++i) codici << QString("I%1").arg(i * 37 % 101) << QString("f%1").arg(i);
    int semplici = 0;
    for (const QString& a : codici) {
        const qint64 na = NumeroCodice(a);
        if (na < 0) continue;
        ++semplici;
        for (const QString& b : codici) {
            const qint64 nb = NumeroCodice(b);
            if (nb < 0) continue;
            const int r = ConfrontaCodici(a, b);
            EXPECT_EQ((na > nb) - (na < nb), (r > 0) - (r < 0)) << a.toStdString() << " vs " << b.toStdString();
        }
    }
    EXPECT_GT(semplici, 80);
    for (const char* fuori : {"ABCD1", "I1a", "_1", "É5", "I 1", "1A", "I1000000000000"})
        EXPECT_EQ(NumeroCodice(QString::fromUtf8(fuori)), -1) << fuori;

    for (Qt::SortOrder ordine : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        ModelloElenco m(2);
        m.ImpostaColonnaCodice(1);
        std::vector<RigaElenco> righe;
        QStringList chiavi;
        for (int i = 0; i < codici.size(); ++i) {
            chiavi << QString("K%1").arg(i);
            righe.push_back({chiavi.last(), {QString(), codici[i]}});
        }
        m.AggiungiRighe(std::move(righe));
        m.sort(1, ordine);
        std::vector<int> attesa(size_t(codici.size()));
        for (int i = 0; i < codici.size(); ++i) attesa[size_t(i)] = i;
        std::stable_sort(attesa.begin(), attesa.end(), [&](int a, int b) {
            const int r = ConfrontaCodici(codici[a], codici[b]);
            return ordine == Qt::AscendingOrder ? r < 0 : r > 0;
        });
        QStringList vistaAttesa;
        for (int i : attesa) vistaAttesa << chiavi[i];
        EXPECT_EQ(vista(m), vistaAttesa) << int(ordine);
    }
}
