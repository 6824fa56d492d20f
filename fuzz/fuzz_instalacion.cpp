// The importer's editors of an installation's own files: the bytes stand for
// an existing GDR.TXT and an existing LocalidadesCC into which one new
// locality is put. Besides not crashing, neither editor may lose a line of
// what was there (the catalogue may rewrite its group counts and drop blank
// lines); a lost line aborts the run so that the fuzzer keeps the input.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/lineas.h"
#include "fuzz_util.h"
#include "importer/catalogo.h"
#include "importer/resumen_mensual.h"

namespace {

// Every line of `antes` accepted by `cuenta` is a line of `despues`, in order.
template <class F>
void Conservadas(std::string_view antes, std::string_view despues, F cuenta) {
    const auto nuevas = orvena::DividirLineas(despues);
    std::size_t j = 0;
    for (std::string_view l : orvena::DividirLineas(antes)) {
        if (!cuenta(l)) continue;
        while (j < nuevas.size() && nuevas[j] != l) ++j;
        if (j == nuevas.size()) std::abort();
        ++j;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    using namespace orvena;
    using namespace orvena::importacion;
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);

    std::vector<RegistroGDR> leidos;
    LeerRegistrosGDR(texto, leidos);
    RegistroGDR nuevo;
    nuevo.corta = "ZzNuevaLocalidad";
    const std::string gdr = ReemplazarRegistrosGDR(texto, {nuevo});
    // A record of the new name is replaced, so the check only holds without one.
    if (texto.find(nuevo.corta) == std::string_view::npos)
        Conservadas(texto, gdr, [](std::string_view) { return true; });

    Catalogo catalogo(texto);
    (void)catalogo.CortaDe("Almería");
    catalogo.Poner({"Zz Nueva", "ZzNueva", "Zz", "ESP", "Zz Nueva", "ESP_ZzNueva.met", "1", "2",
                    "0", "3", "0"});
    const std::string cat = catalogo.Texto();
    // Lines that may be group headers are rewritten with their true counts.
    if (texto.find("Zz Nueva") != std::string_view::npos) return 0;
    Conservadas(texto, cat, [](std::string_view l) {
        const auto p = l.find_first_not_of(" \t");
        if (p == std::string_view::npos) return false;
        const char c = l[p];
        return !(c >= '0' && c <= '9') && c != '-' && c != '+';
    });
    return 0;
}
