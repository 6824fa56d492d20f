orvena_add_fuzz(met SOURCES fuzz_met.cpp DEPS orvena_weather)
