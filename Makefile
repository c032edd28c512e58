# Shorthands for the two set-up commands of the README (scripts/run.sh, scripts/test.sh).
.PHONY: run test demo
run:
	scripts/run.sh $(PROFILE)
test:
	scripts/test.sh
# Not a set-up command: the program against a local test server with sample mail.
demo:
	scripts/demo.sh
