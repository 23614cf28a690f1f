/*
 * Prepares the dialog that changes a taxpayer's NIF and answers its questions. The constructor
 * gives the dialog's engine the table and field names and hands the dialog a pointer to this
 * object, through which it can call back for the check of a new NIF and for its messages. The
 * language is kept in the dialog alone, so messages and refusals follow whatever it holds at the
 * time of the call.
 */
#include "main/clsmodnifprivada.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "platform/core/trap.h"
#include "platform/store/sqltext.h"

namespace tolve {

clsModNifPrivada::clsModNifPrivada(Globales &p_Globales, const QString &p_strBaseDatos, QWidget *p_Padre)
    : g(p_Globales)
{
    frmNif = std::make_unique<F_NIF>(p_Padre);
    // The engine looks for a new NIF in the registered tables only; PERSONAS is named apart
    // because its row is copied, not searched as a use of the NIF.
    frmNif->objModNifPublica.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"));
    frmNif->objModNifPublica.strTablaPersonas = QStringLiteral("PERSONAS");
    frmNif->objModNifPublica.strCampoNifPersonas = QStringLiteral("NIF");
    frmNif->objModNifPublica.strCampoNombrePersonas = QStringLiteral("NOMBRE");
    frmNif->strBaseDatos = p_strBaseDatos;
    frmNif->objModNifPrivada = this;
}

clsModNifPrivada::~clsModNifPrivada() = default;

QString clsModNifPrivada::strIdioma() const
{
    return frmNif->strIdioma;
}

// p_strMensaje is written only on a refusal, and the first refusal ends the checks; an accepted
// NIF leaves the caller's text as it was.
bool clsModNifPrivada::booValidarNif(const QString &p_strTabla, const QString &p_strNif, QString &p_strMensaje)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Nif"), [&] {
        if (p_strTabla != u"DECLARANTES") {
            p_strMensaje = QStringLiteral("No se puede modificar Nif del objeto '") + p_strTabla + QStringLiteral("'.");
            return;
        }
        if (p_strNif.trimmed().toUpper() == u"X0000000T") {
            p_strMensaje = g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 70, strIdioma());
            return;
        }
        bool booExiste = false;
        qv::trap(QStringLiteral("Existe Nif Declarante"), [&] {
            gesbas::ListaRegistros filas;
            if (g.goInterfazAlmacEscritura.booRecuperarDatosSQL(
                    QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ") + qv::store::sql::text(p_strNif), filas))
                booExiste = !filas.isEmpty();
        });
        if (booExiste) {
            p_strMensaje = g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 3, strIdioma());
            return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

void clsModNifPrivada::ModificarNif()
{
    qv::trap(QStringLiteral("Modificar Nif"), [&] {
        frmNif->Form_Load();
        frmNif->exec();
    });
}

// The texts are copied in the language of the moment, so a change of the dialog's language needs
// another call.
bool clsModNifPrivada::booCargarMensajes()
{
    return qv::trap(QStringLiteral("Cargar Mensajes"), [&] {
        const QString idioma = strIdioma();
        frmNif->objModNifPublica.strMSG_NifCoincidente =
            g.procedimientos.strObtenerMensaje(QStringLiteral("NIF"), 1, idioma);
        frmNif->objModNifPublica.strMSG_DeseaContinuar =
            g.procedimientos.strObtenerMensaje(QStringLiteral("NIF"), 2, idioma);
        frmNif->strMSG_NoSeModificoNif = g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 19, idioma);
        frmNif->strMSG_NifIncorrecto = g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 7, idioma);
    });
}

} // namespace tolve
