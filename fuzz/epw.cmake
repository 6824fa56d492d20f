orvena_add_fuzz(epw SOURCES fuzz_epw.cpp DEPS orvena_importer)
