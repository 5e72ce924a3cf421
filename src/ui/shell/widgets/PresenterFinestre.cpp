#include "ui/shell/widgets/PresenterFinestre.h"

#include "platform/presenter/Presenter.h"
#include "platform/presenter/SenzaDomandaSostituzione.h"
#include "ui/shell/fmMonitor.h"
#include "ui/shell/mdiDomo.h"
#include "ui/store/fmMessaggio.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPointer>
#include <QStatusBar>
#include <QWindow>

namespace stirpo {

namespace {

// Turns the program's filter text "Name|*.a;*.b|Name2|*.c" into Qt's form.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString modelli = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns ("Radicario (*.rdb)") is not given them twice.
        if (parts[i].trimmed().endsWith(QStringLiteral("(%1)").arg(modelli))) out << parts[i].trimmed();
        else out << QStringLiteral("%1 (%2)").arg(parts[i], modelli);
    }
    return out.join(QStringLiteral(";;"));
}

// The extension of a filter's first pattern ("Radicario (*.rdb *.mdb)" gives "rdb"),
// empty where the pattern is not one plain extension ("*.*", "*").
QString SuffissoFiltro(const QString& filtro) {
    const int a = filtro.indexOf(QLatin1Char('('));
    const QString modelli = a < 0 ? filtro : filtro.mid(a + 1).section(QLatin1Char(')'), 0, 0);
    const QString primo = modelli.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!primo.startsWith(QLatin1String("*."))) return {};
    const QString estensione = primo.mid(2);
    if (estensione.isEmpty() || estensione.contains(QLatin1Char('*')) || estensione.contains(QLatin1Char('?'))) return {};
    return estensione;
}

// Keeps a click in order when the program lets pending events run while a press is on
// its way to its widget. The press first gives the focus to the window clicked, and the
// views take their activation from that focus; a step of the activation that lets events
// run (a yield) would hand that window the release and the moves the window system has
// queued behind the press before the press itself, and the click is lost: a close box or
// a maximise button pressed on a window behind only brings it in front. Such an event is
// put back in the queue, behind the press.
class OrdineClic : public QObject {
public:
    OrdineClic() { qApp->installEventFilter(this); }
    ~OrdineClic() override { qApp->removeEventFilter(this); }

    // Pending events run: the events that overtake a press wait for it.
    void Lascia() {
        ++inAttesa_;
        const struct Fine {
            int& n;
            ~Fine() { --n; }
        } fine{inAttesa_};
        QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        const bool pressione = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
        if (pressione) {
            // Handed to a window: on its way. Handed to a widget: arrived.
            premuta_ = o->isWindowType() ? static_cast<QWindow*>(o) : nullptr;
            return false;
        }
        if (!o->isWindowType() || (t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)) return false;
        // Out of any yield the press has long been handled (or went to no widget).
        if (inAttesa_ == 0 || !premuta_) {
            premuta_ = nullptr;
            return false;
        }
        QCoreApplication::postEvent(o, e->clone());
        return true;
    }

private:
    int inAttesa_ = 0;
    QPointer<QWindow> premuta_;
};

// A job's progress window stays above every window, and a file dialog the job opens (the
// presentation's save dialog) would have its title bar under it: it steps aside while the
// dialog is open and comes back after.
class MonitorDaParte {
public:
    MonitorDaParte() : monitor_(fmMonitor::Aperta()) {
        if (monitor_) monitor_->hide();
    }
    ~MonitorDaParte() {
        if (monitor_) monitor_->show();
    }
    MonitorDaParte(const MonitorDaParte&) = delete;
    MonitorDaParte& operator=(const MonitorDaParte&) = delete;

private:
    QPointer<fmMonitor> monitor_;
};

class WindowPresenter : public Presenter {
public:
    explicit WindowPresenter(mdiDomo* main) : main_(main) {}

    int message(const MessageRequest& r) override { return fmMessaggio::Mostra(r, main_); }

    bool input(const InputRequest& r, QString* answer) override {
        bool ok = false;
        QString s = QInputDialog::getText(main_, r.title, r.prompt, QLineEdit::Normal, r.defaultText, &ok);
        if (ok) *answer = s;
        return ok;
    }

    bool chooseFile(const FileRequest& r, QString* path) override {
        const MonitorDaParte daParte;
        // A whole path as the proposed name stands for itself, folder and all.
        const QString start = r.folder.isEmpty() || QFileInfo(r.fileName).isAbsolute()
                                  ? r.fileName
                                  : QDir(r.folder).filePath(r.fileName);
        QString chosen;
        if (r.save) {
            // A name typed without extension takes the chosen filter's, as a save dialog
            // should: "nuovo" becomes "nuovo.rdb" (and the overwrite question names that file).
            QFileDialog d(main_, r.title, QString(), qtFilter(r.filter));
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            if (SenzaDomandaSostituzione::Attiva()) d.setOption(QFileDialog::DontConfirmOverwrite);
            if (QFileInfo(start).isDir()) {
                d.setDirectory(start);
            } else if (!start.isEmpty()) {
                // A proposed folder not made yet opens its nearest existing parent, the
                // proposed name kept.
                QDir cartella = QFileInfo(start).absoluteDir();
                while (!cartella.exists() && cartella.cdUp()) {
                }
                d.setDirectory(cartella);
                d.selectFile(QFileInfo(start).absoluteDir().exists() ? start : QFileInfo(start).fileName());
            }
            auto seguiFiltro = [&d](const QString& filtro) { d.setDefaultSuffix(SuffissoFiltro(filtro)); };
            seguiFiltro(d.selectedNameFilter());
            QObject::connect(&d, &QFileDialog::filterSelected, &d, seguiFiltro);
            if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) chosen = d.selectedFiles().constFirst();
        } else {
            chosen = QFileDialog::getOpenFileName(main_, r.title, start, qtFilter(r.filter));
        }
        if (chosen.isEmpty()) return false;
        *path = chosen;
        return true;
    }

    bool chooseFolder(const FolderRequest& r, QString* folder) override {
        const QString chosen = ScegliCartella(r.prompt, r.title, r.newAllowed, r.folder);
        if (chosen.isEmpty()) return false;
        *folder = chosen;
        return true;
    }

    void progress(const QString& caption, qint64 value, qint64 maximum) override {
        if (main_) main_->statusBar()->showMessage(maximum > 0 ? QStringLiteral("%1 %2/%3").arg(caption).arg(value).arg(maximum)
                                                               : QStringLiteral("%1 %2").arg(caption).arg(value));
    }
    void progressEnd() override {
        if (main_) main_->statusBar()->clearMessage();
    }
    void statusPanel(int panel, const QString& text) override {
        if (main_) main_->ScriviPannello(panel, text);
    }
    void yield() override { ordine_.Lascia(); }

private:
    QPointer<mdiDomo> main_;
    OrdineClic ordine_;
};

}  // namespace

void InstallaPresenterFinestre(mdiDomo* main) {
    installPresenter(std::make_unique<WindowPresenter>(main));
}

}  // namespace stirpo
