#include <gtest/gtest.h>

#include "core/avisos.h"
#include "core/mensajes.h"

namespace orvena {
namespace {

TEST(Mostrar, CatalogoConSusTitulosEIconos) {
    struct Caso {
        int numero;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {0, "Meteorológico", "Información: No se puede abrir el fichero: Meteorológico."},
        {0, "", "Información: No se puede abrir el fichero: ."},
        {57, "ignorado", "Información: Seleccione variables para poder continuar."},
        {58, "Inclinación",
         "Información: La casilla de Inclinación no tiene ningún valor. Introduzca uno."},
        {59, "Almería",
         "Información: El fichero meteorológico asociado a la ciudad Almería no se ha podido "
         "abrir."},
        {60, "/tmp/x.txt",
         "Información: El fichero de resultado /tmp/x.txt no se ha podido abrir."},
        {62, "Base calefacción",
         "Información: La casilla \"Base calefacción\" contiene un valor incorrecto."},
        {61, "x", "Error: Mensaje 61 desconocido: x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        SumideroGrabador g;
        SumideroTemporal t(g);
        Error::Instancia().Mostrar(c.numero, c.texto);
        ASSERT_EQ(g.avisos.size(), 1u);
        EXPECT_EQ(g.Formateados()[0], c.esperado);
    }
}

TEST(Mostrar, TextoExactoSinRecortarYArgumentoLargo) {
    EXPECT_EQ(Error::Formatear(0, "Meteorológico"),
              "No se puede abrir el fichero: Meteorológico.\n");
    EXPECT_EQ(Error::Formatear(57, "x"), "Seleccione variables para poder continuar.\n ");
    const std::string largo(1000, 'x');
    EXPECT_NE(Error::Formatear(60, largo).find(largo), std::string::npos);
    SumideroGrabador g;
    SumideroTemporal t(g);
    Error::Instancia().Mostrar(0, "a");
    EXPECT_EQ(g.avisos[0].icono, Icono::Informacion);
}

}  // namespace
}  // namespace orvena
