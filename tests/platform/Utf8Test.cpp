#include "platform/vb/Utf8.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

using namespace stirpo;

namespace {

QByteArray utf8(const QString& s) {
    QByteArray b(s.size() * 3, '\0');
    b.resize(vb::ScriviUtf8(s, b.data()));
    return b;
}

TEST(Utf8, WellFormedTextGivesTheStandardBytes) {
    // One, two, three and four bytes a character, and a mix of them.
    for (const QString& s : {QStringLiteral("GEDCOM 5.5"), QStringLiteral("Ærø à ß"), QStringLiteral("€ ∞ 中"),
                             QString::fromUcs4(U"\U0001F600\U00010348"), QString::fromUcs4(U"a\u00E9\u20AC\U0001F600z"),
                             QString()})
        EXPECT_EQ(utf8(s), s.toUtf8()) << s.toStdString();
}

TEST(Utf8, ALoneSurrogateBecomesTheReplacementCharacter) {
    struct Caso {
        QString testo;
        QByteArray atteso;
    };
    const QByteArray sostituto("\xEF\xBF\xBD");
    const Caso casi[] = {
        {QString(QChar(0xD800)), sostituto},                                     // a high half at the end
        {QString(QChar(0xDC00)), sostituto},                                     // a low half alone
        {QString(QChar(0xD83D)) + QLatin1Char('A'), sostituto + "A"},            // a high half before a letter
        {QString(QChar(0xDE00)) + QString(QChar(0xD83D)), sostituto + sostituto},  // the halves the wrong way round
    };
    for (const Caso& c : casi) EXPECT_EQ(utf8(c.testo), c.atteso) << c.testo.size();
}

}  // namespace
