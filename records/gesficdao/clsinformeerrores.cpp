/*
 * Collects the findings of one record's verification and corrects a second copy of the record as
 * they arrive. Inicializar has to run first, because each AgregarNota writes its default into the
 * copy that the earlier notes left. The counting and warning methods change nothing here: they
 * read the notes and go by the mark that AgregarNota sets once a default is in place.
 */
#include "records/gesficdao/clsinformeerrores.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clscampo.h"

namespace gesficdao {

void clsInformeErrores::Inicializar(const QString &, const QString &p_strRegistro)
{
    strRegistro = p_strRegistro;
    strRegistroCorregido = p_strRegistro;
    colNotas = ListaNotas();
}

void clsInformeErrores::AgregarNota(const ClsCampo &p_objCampo, qint32 p_lngFila, const QString &p_strValor,
                                    qint32 p_lngError, const QString &p_strDesCas, const QString &p_strDesEus)
{
    auto objNota = std::make_shared<clsInformeNota>();
    objNota->strCampo = p_objCampo.strNombreCampo();
    objNota->strDescripcionCampo = p_objCampo.strCampoDescripcion();
    objNota->lngFila = p_lngFila;
    objNota->strValor = p_strValor;
    objNota->lngContador = p_objCampo.lngContador();
    objNota->lngError = p_lngError;
    objNota->strDesCas = qv::vb::Trim(p_strDesCas);
    objNota->strDesEus = qv::vb::Trim(p_strDesEus);
    // The mark is set last, so when placing the default fails the trap ends the block and the note
    // is still added, uncorrected.
    if (p_lngError != 1) {
        // The default is already in file form: put in place as it is, not
        // fitted again (a marked default would not pass as a number).
        qv::trap(QStringLiteral("Agregar Nota"), [&] {
            const QString strDefecto = p_objCampo.strValorFichero_ValDefect();
            p_objCampo.colocarTexto(strRegistroCorregido, strDefecto, p_lngFila);
            objNota->strValorCorregido = strDefecto;
            objNota->booCorregido = true;
        });
    }
    colNotas.add(std::move(objNota));
}

qint32 clsInformeErrores::lngCorregidos() const
{
    qint32 lngTotal = 0;
    for (const auto &objNota : colNotas)
        if (objNota->booCorregido)
            ++lngTotal;
    return lngTotal;
}

void clsInformeErrores::InformeModificaciones(qv::Collection &p_colAvisos) const
{
    // A failure shows no box; the warnings appended before it stay in the caller's collection.
    qv::trapSilently([&] {
        for (const auto &objNota : colNotas) {
            // A corrected note without a counter is passed over here but counted by lngCorregidos:
            // three corrections, one with counter 0, give a count of 3 and two warnings.
            if (!objNota->booCorregido || objNota->lngContador == 0)
                continue;
            auto colAviso = qv::newCollection();
            colAviso->add(QStringLiteral("Contenido no numérico, se asume '") + objNota->strValorCorregido +
                              QStringLiteral("'."),
                          QStringLiteral("ERROR_DESCRIPCION"));
            colAviso->add(objNota->strDescripcionCampo, QStringLiteral("CAMPO_DESCRIPCION"));
            colAviso->add(objNota->strValor, QStringLiteral("CAMPO_VALOR"));
            p_colAvisos.add(std::move(colAviso));
        }
    });
}

} // namespace gesficdao
