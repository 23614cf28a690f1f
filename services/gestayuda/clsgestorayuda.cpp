/*
 * Builds the file name of a help page, checks that the file exists and hands its path, or a URL
 * with a fragment when there is a bookmark, to a replaceable opener object. The outcome is held as
 * a shell-style code, and a code of 32 or less is turned into a text and shown in a message box.
 * The opener is one shared pointer for the whole process, so replacing it affects every launcher
 * object. MostrarAyuda only adds the stored folder and an outer silent trap around Ayuda.
 */
#include "services/gestayuda/clsgestorayuda.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"

namespace gestayuda {
namespace {

// The shell's codes the launcher tells: above 32 is success.
constexpr qint32 kCorrecto = 33;
constexpr qint32 kFicheroNoEncontrado = 2;
constexpr qint32 kSinAsociacion = 31;

class AbridorEscritorio final : public AbridorPaginas
{
public:
    bool booAbrir(const QString &p_strFicheroODireccion) override
    {
        return qv::sys::openInAssociatedProgram(p_strFicheroODireccion);
    }
};

std::shared_ptr<AbridorPaginas> &abridor()
{
    // Made at the first call and kept until the process ends. The reference returned is what lets
    // setAbridorPaginas replace the pointer itself.
    static std::shared_ptr<AbridorPaginas> a = std::make_shared<AbridorEscritorio>();
    return a;
}

} // namespace

AbridorPaginas::~AbridorPaginas() = default;

void setAbridorPaginas(std::shared_ptr<AbridorPaginas> p_Abridor)
{
    // Null is replaced here, so Ayuda can call the opener without checking it.
    abridor() = p_Abridor ? std::move(p_Abridor) : std::make_shared<AbridorEscritorio>();
}

QString strTextoCodigo(qint32 p_lngCodigo)
{
    switch (p_lngCodigo) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

void clsGestorAyuda::Ayuda(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                           QString &p_strMarcador)
{
    // Starts as success, so an exception trapped below before a code is set shows no box at the
    // end of this method.
    qint32 lngCodigo = kCorrecto;
    qv::trap(QStringLiteral("Gestor Ayuda"), [&] {
        const QString strPagina = p_strRuta + u'/' + p_strNombre + u'_' + p_strIdioma + QStringLiteral(".HTML");
        // A name in another case is the same page, as it is where the help
        // was written.
        const QString strFichero = qv::paths::resolve(strPagina);
        if (!QFileInfo(strFichero).isFile()) {
            lngCodigo = kFicheroNoEncontrado;
            return;
        }
        const QString strMarcador = p_strMarcador.trimmed();
        QString strDestino = strFichero;
        if (!strMarcador.isEmpty()) {
            // A plain path has no place for a bookmark, so the page becomes a file URL, made from
            // the absolute path and with its special characters encoded.
            QUrl url = QUrl::fromLocalFile(QFileInfo(strFichero).absoluteFilePath());
            url.setFragment(strMarcador);
            strDestino = url.toString(QUrl::FullyEncoded);
        }
        if (!abridor()->booAbrir(strDestino))
            lngCodigo = kSinAsociacion;
    });
    if (lngCodigo <= 32)
        qv::MsgBox(strTextoCodigo(lngCodigo), qv::vbOKOnly, QString());
}

void clsGestorAyuda::MostrarAyuda(const QString &p_strNombre, const QString &p_strIdioma, QString &p_strMarcador)
{
    qv::trapSilently([&] { Ayuda(m_strRuta, p_strNombre, p_strIdioma, p_strMarcador); });
}

} // namespace gestayuda
