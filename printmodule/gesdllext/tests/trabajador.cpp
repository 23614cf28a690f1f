// Does one job again and again, saying "round" after each, until it is
// killed: "extract <compressed> <target>" restores a compressed file over a
// target, "zip <file> <archive>" zips a file into an archive, "base64 <text>
// <target>" decodes a Base64 file over a target, "mark <file> -" marks a
// copy of a file in the temporary folder and leaves the copy, as a client
// killed before it deleted it would.
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "printmodule/gesdllext/clsb64.h"
#include "printmodule/gesdllext/clscompresorpkware.h"
#include "printmodule/gesdllext/clscompresorzip.h"
#include "printmodule/gesdllext/clskwemd5.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const bool extract = std::strcmp(argv[1], "extract") == 0, base64 = std::strcmp(argv[1], "base64") == 0,
               mark = std::strcmp(argv[1], "mark") == 0;
    const QString from = QString::fromLocal8Bit(argv[2]), to = QString::fromLocal8Bit(argv[3]);
    gesdllext::clsB64 coder;
    coder.booInicializarModoStandard();
    for (;;) {
        bool ok;
        if (mark) {
            ok = gesdllext::clsKweMD5().booCodificarFichero(from);
        } else if (extract) {
            ok = gesdllext::clsCompresorPkware().bPKWExtract(from, to);
        } else if (base64) {
            ok = coder.booDecodificarFichero(from, to);
        } else {
            gesdllext::clsCompresorZip zip;
            zip.AddFile(from);
            ok = zip.booComprimir(to);
        }
        if (!ok)
            return 1;
        std::printf("round\n");
        std::fflush(stdout);
    }
}
