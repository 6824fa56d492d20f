orvena_add_fuzz(phz SOURCES fuzz_phz.cpp DEPS orvena_solar)
