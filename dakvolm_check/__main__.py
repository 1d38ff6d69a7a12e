from dakvolm_check.command import run

run()
