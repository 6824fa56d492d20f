orvena_add_fuzz(gdr SOURCES fuzz_gdr.cpp DEPS orvena_extreme_days orvena_locations)
