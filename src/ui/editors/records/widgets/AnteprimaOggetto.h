#pragma once
// The object editor's preview: a local picture drawn at a zoom in percent, any other
// local file as its icon and name. It never fetches an address: what is not a file on
// this machine shows nothing.

#include <QImage>
#include <QScrollArea>

class QLabel;

namespace stirpo {

class AnteprimaOggetto : public QScrollArea {
    Q_OBJECT
public:
    explicit AnteprimaOggetto(QWidget* parent = nullptr);

    // Shows a local file ("" or an address: blank).
    void Mostra(const QString& percorso);
    // The zoom of a picture in percent (5 to 400).
    void ImpostaZoom(int percento);

    QString File() const { return file_; }
    bool Immagine() const { return !immagine_.isNull(); }
    int Zoom() const { return zoom_; }
    // What is drawn now (the scaled picture, or the file's icon), and the name shown.
    QSize DimensioneMostrata() const;
    QString NomeMostrato() const;

private:
    void Disegna();

    QLabel* vista_ = nullptr;    // the picture or the icon
    QLabel* nome_ = nullptr;     // the name beside an icon
    QString file_;
    QImage immagine_;
    int zoom_ = 100;
};

}  // namespace stirpo
