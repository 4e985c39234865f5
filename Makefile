# Front door for people: every target sets up what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
CMAKE_FLAGS :=
ifneq ($(CI),)
CMAKE_FLAGS += -DPLORRIX_WERROR=ON
endif

.PHONY: all setup configure build game run shot test bench sanitize clean install package

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

GAME := ./build/$(PRESET)/apps/plorrix/plorrix
# A quick try keeps its save data in the build tree, not in the player's
# data folder (make clean forgets it); PLORRIX_DATA_DIR or ARGS=--data-dir choose another.
PLORRIX_DATA_DIR ?= $(CURDIR)/build/play-data
export PLORRIX_DATA_DIR
SCENE ?= main
SHOT ?= build/shot.png

# Only the game, not every test and tool.
game: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target plorrix

run: game
	@if [ -z "$${DISPLAY}$${WAYLAND_DISPLAY}" ]; then \
		echo "make run: this machine has no display, so there is no window to play in."; \
		echo "make run: the game renders offscreen instead: make shot SCENE=classic (writes $(SHOT))"; \
	else \
		$(GAME) $(ARGS); \
	fi

# The game offscreen, no display needed: SCENE=main|classic|tutorial|..., SHOT=file.png.
shot: game
	@$(GAME) --screenshot $(SHOT) --scene $(SCENE) $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@./build/$(PRESET)/bench/plorrix_bench $(ARGS)

# ASan+UBSan build with clang; also runs the fuzz targets under libFuzzer.
sanitize:
	@$(MAKE) --no-print-directory test PRESET=asan

# Installs the programs, data, desktop entries, icons and manual pages under
# PREFIX (PREFIX=~/.local for one user); DESTDIR=... stages them elsewhere.
PREFIX ?= /usr/local
install: build
	@cmake --install build/$(PRESET) --prefix $(PREFIX)

# The Debian package, build/$(PRESET)/plorrix_VERSION-1_amd64.deb (one: older ones go).
package: build
	@rm -f build/$(PRESET)/plorrix_*.deb
	@cd build/$(PRESET) && cpack -G DEB

clean:
	@rm -rf build
