# Front door for people: every target sets up what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
CMAKE_FLAGS :=
ifneq ($(CI),)
CMAKE_FLAGS += -DPLORRIX_WERROR=ON
endif

.PHONY: all setup configure build run test bench sanitize clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@./build/$(PRESET)/apps/plorrix/plorrix $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@./build/$(PRESET)/bench/plorrix_bench $(ARGS)

# ASan+UBSan build with clang; also runs the fuzz targets under libFuzzer.
sanitize:
	@$(MAKE) --no-print-directory test PRESET=asan

clean:
	@rm -rf build
