# The two set-up commands of the README.
.PHONY: run test
run:
	scripts/run.sh $(PROFILE)
test:
	scripts/test.sh
