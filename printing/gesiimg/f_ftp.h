// The FTP progress window: a strip without a control box that shows what a
// transfer looks for and fetches, an idle picture swapped for a working one
// once it fetches. It runs the transfer itself: the files missing locally
// (or, when a compressed print library is listed, that library alone)
// fetched one by one after "CD" to their server folder, each written under
// a temporary name beside its target and put in place only once it came
// whole, so a failed or killed transfer never leaves part of a file under
// its name. Every command waits at most its limit (30 seconds), letting the
// program's events run every 100 ms. Private to the library: clsFTP makes
// one for each transfer.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"

class QLabel;

namespace qv::ftp {
class Session;
}
namespace qv::ui {
class PictureBox;
}

namespace gesiimg {

using registrobas::ListaNombres;

// "ARCHIVO", "SR_FTP" (server folder) and "RUTA_DESTINO" (local folder).
using ArchivoFTP = qv::KeyedCollection<QString>;

class F_FTP : public QWidget
{
    Q_OBJECT

public:
    explicit F_FTP(QWidget *parent = nullptr);
    ~F_FTP() override;

    QString strURL;
    QString strUsuario;
    QString strPassword;

    void Mostrar();
    void Descargar();
    const std::shared_ptr<ListaNombres> &colErrores();
    bool booProcesoCorrecto();
    void AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                        bool p_booComprimido);
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado);

    qv::ui::PictureBox *picReposo;
    qv::ui::PictureBox *picTrabajando;
    QLabel *lblMensaje;

private:
    enum class Orden { Conectar, CD, GET, CLOSE };
    void MostrarMensaje(const QString &p_strTexto);
    bool booEjecutar(Orden p_Orden, const QString &p_strArgumento = QString(), const QString &p_strDestino = QString());
    bool booRecibir(const QString &p_strArchivo, const QString &p_strDestino);
    void AgregarError(const QString &p_strTexto);
    // The last failed command of the session: its reply, or the time-out.
    void AgregarErrorSesion();

    std::unique_ptr<qv::ftp::Session> m_objSesion;
    std::unique_ptr<qv::KeyedCollection<ArchivoFTP>> m_colArchivos;
    std::optional<ArchivoFTP> m_colComprimido;
    std::shared_ptr<ListaNombres> m_colErrores;
    bool m_booMostrado = false;
};

// The server folder of a sub-folder: "\" when it is empty, otherwise the
// sub-folder trimmed with one "\" in front.
QString strCarpetaServidorFTP(const QString &p_strSubCarpeta);

} // namespace gesiimg
