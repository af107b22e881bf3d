# The two set-up commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
# Where `make install` puts bin/karvold and share/karvold.
PREFIX     ?= /usr/local
# The C++ files of the project that format, format-check and tidy look at.
CXX_FOLDERS = app core game platform tests bench ui analytics

.PHONY: help deps run release install package test test-sanitize bench fuzz check-content format format-check tidy clean \
        web-deps web-configure web-headless web-bench web serve-web

help:
	@echo "make run            install what is missing, build Release in $(BUILD)-release, start karvold (ARGS=...)"
	@echo "make release        build the Release karvold in $(BUILD)-release, without starting it"
	@echo "make install        install karvold and its content under PREFIX (default /usr/local)"
	@echo "make package        a Debian package of karvold through CPack, in $(BUILD)-release"
	@echo "make test           check-layers, a Debug build in $(BUILD), every test through ctest"
	@echo "make test-sanitize  the tests under AddressSanitizer and UndefinedBehaviorSanitizer ($(ASAN_BUILD))"
	@echo "make bench          the Google Benchmark figures, Release in $(BENCH_BUILD) (ARGS=--benchmark_filter=...)"
	@echo "make fuzz           the libFuzzer targets with clang, FUZZ_SECONDS (10) each"
	@echo "make check-content  load every content file under assets/ and report every error"
	@echo "make format         clang-format every C++ file; make format-check only checks"
	@echo "make tidy           clang-tidy over every .cpp file"
	@echo "make deps           install the missing Debian packages (scripts/install-deps)"
	@echo "make web-headless   the headless game for node in $(WEB_BUILD)/ (WebAssembly), run on the victory script"
	@echo "make web-bench      the battle benchmarks for node, $(WEB_BUILD)/bench/karvold_bench (ARGS=--benchmark_filter=...)"
	@echo "make web            the game as a page in $(WEB_BUILD)/ (index.html, karvold.js, .wasm, .data) and for node"
	@echo "make serve-web      serve $(WEB_BUILD)/ on 127.0.0.1:$(WEB_PORT) (WEB_HOST=0.0.0.0: the local network)"
	@echo "make clean          remove the build folders"

deps:
	bash scripts/install-deps

# The Release program, at $(BUILD)-release/app/karvold.
release: deps
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-release -j $(JOBS) --target karvold

run: release
	$(BUILD)-release/app/karvold $(ARGS)

# The program into $(PREFIX)/bin, its content into $(PREFIX)/share/karvold.
install: release
	cmake --install $(BUILD)-release --prefix $(PREFIX)

# A Debian package of the same tree, installed under /usr: $(BUILD)-release/karvold_<version>_<arch>.deb.
package: release
	cd $(BUILD)-release && cpack

test: deps web
	bash scripts/check-layers
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKARVOLD_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKARVOLD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target karvold_bench
	$(BENCH_BUILD)/bench/karvold_bench $(ARGS)

# The fuzz targets, built with clang in build-fuzz/, FUZZ_SECONDS (default 10) each over the JSON files of the tree.
FUZZ_SECONDS ?= 10
fuzz: deps
	bash scripts/fuzz $(FUZZ_SECONDS)

check-content: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD) -j $(JOBS) --target karvold
	$(BUILD)/app/karvold check-content

format:
	find $(CXX_FOLDERS) -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

format-check: deps
	@find $(CXX_FOLDERS) -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format --dry-run --Werror || \
	  { echo "format-check: the files above are not formatted; run 'make format'" >&2; exit 1; }
	@echo "format-check: every C++ file is formatted"

# clang-tidy with the top .clang-tidy over every .cpp file, from the Debug build's compile database.
tidy: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	JOBS=$(JOBS) bash scripts/tidy $(BUILD)

# The web build (platform/web/README.md): Emscripten and the libraries built from Debian's source packages, then a
# Release build with Emscripten's toolchain in $(WEB_BUILD)/.
web-deps:
	bash scripts/install-deps --web
	bash scripts/build-web-deps --jobs $(JOBS)

# Configured every time, as the desktop's builds are: a folder configured by an older tree catches up.
web-configure: web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/WebToolchain.cmake

web-headless: web-configure
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target karvold-headless
	node $(WEB_BUILD)/karvold-headless.js headless --input tests/app/fixtures/victory.input.json

# The page (platform/web/README.md): what a browser loads, in $(WEB_BUILD)/; and the same game without drawing for
# node, which the tests hold against the desktop's.
web: web-configure
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target karvold karvold-headless

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
serve-web:
	@test -e $(WEB_BUILD)/karvold.js || { echo "serve-web: no page in $(WEB_BUILD)/; make web builds it" >&2; exit 1; }
	python3 -B platform/web/page_server.py $(WEB_BUILD) --host $(WEB_HOST) --port $(WEB_PORT)

web-bench: web-configure
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target karvold_bench
	$(WEB_BUILD)/bench/karvold_bench $(ARGS)

clean:
	rm -rf $(BUILD) $(BUILD)-release $(ASAN_BUILD) $(BENCH_BUILD) build-fuzz
