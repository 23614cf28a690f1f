// Deletes one return of a user data base, as another workstation would while
// the print module runs: tolve_borrar_declaracion <data base> <counter>.
#include <QString>

#include "platform/store/database.h"

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    qv::store::Database::open(QString::fromLocal8Bit(argv[1]))
        ->execute(QStringLiteral("DELETE FROM [DECLARACION 847] WHERE CONTADOR = ?"),
                  {qint32(QString::fromLocal8Bit(argv[2]).toInt())});
    return 0;
}
