// The message boxes of a print-module run without a display: nobody could
// answer a box there, and the main program waits for the run, so every box
// is answered at once with its default button (Cancel in place of a default
// Retry, which would run the failing step again without end) and its text
// goes into the run's error list, a "GRV" entry when it reports a failure
// (any box but a question), so the main program sees what happened. The
// service is installed while it lives and puts back the one before it.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/msgbox.h"
#include "services/gesmidao/clsgestorerrores.h"

namespace gesmidao {

class QV_EXPORT UnattendedBoxes : public qv::MessageBoxService
{
public:
    // The manager and the list outlive the service.
    UnattendedBoxes(ClsGestorErrores &p_Gestor, ListaErrores &p_Lista);
    ~UnattendedBoxes() override;
    UnattendedBoxes(const UnattendedBoxes &) = delete;
    UnattendedBoxes &operator=(const UnattendedBoxes &) = delete;

    // The running number and reference of the entries from now on: the
    // return in process, or 0 and "----------" for the run itself.
    void setDeclaracion(qint16 p_intNumero, const QString &p_strReferencia);

    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override;

    // Any box but a question (the question icon, or Yes and No to choose).
    static bool booInformaFallo(const qv::MessageBoxRequest &request);
    // The answer given to a box.
    static qv::MsgBoxResult respuesta(const qv::MessageBoxRequest &request);

    // The message code of its entries.
    static inline const QString kCodigo = QStringLiteral("103");

private:
    qv::MessageBoxService *m_anterior;
    ClsGestorErrores &m_gestor;
    ListaErrores &m_lista;
    bool m_booDentro = false;
    qint16 m_intNumero = 0;
    QString m_strReferencia = QStringLiteral("----------");
};

} // namespace gesmidao
